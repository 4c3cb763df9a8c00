#!/usr/bin/env bash
# kestrine-lint --lsp in a second real editor: Debian's Emacs with eglot,
# headless, set up with the README's recipe as the README writes it (copied
# from it here). The diagnostics flymake holds for each document must be the
# findings of --format=text for the same file, line for line, whatever line
# ends Emacs shows the file's rows with.
# Usage: lint_lsp_emacs_test.sh SOURCE_DIR KESTRINE_LINT
set -euo pipefail
root=$1
lint=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
command -v emacs >/dev/null || {
  echo "emacs is not installed: tools/install-deps build" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
mkdir -p "$HOME"

source "$here/lint_lsp_editor_support.sh"
readme_setup "Emacs with eglot:" elisp "$work/init.el"
# Not a file whose CRs stand inside rows ended by LF: eglot counts rows at LF
# alone, where the protocol ends them at CR too.
common_documents
printf '%s\n' "${documents[@]}" >"$work/documents"

KESTRINE_DOCS=$work/documents timeout 600 emacs --batch -l "$work/init.el" \
  -l "$here/lint_lsp_emacs_driver.el" </dev/null >"$work/emacs.log" 2>&1 || {
  echo "Emacs's session failed (status $?):" >&2
  tail -n 30 "$work/emacs.log" >&2
  exit 1
}

# Emacs's "ROW<TAB>kestrine-lint [KIND]: MESSAGE" as "LINE<TAB>KIND<TAB>MESSAGE":
# the check's line that the file's row stands in (rows end at CR, LF or CR LF,
# lines at CR only); "-" for the keys the file lacks.
seen_findings() {
  python3 - "$1" "$1.seen" <<'PY'
import re, sys
data = open(sys.argv[1], 'rb').read()
lines, line, at = [1], 1, 0
while True:
    found = re.search(rb'[\r\n]', data[at:])
    if not found:
        break
    at += found.start() + 1
    if data[at - 1:at] == b'\r':
        line += 1
        if data[at:at + 1] == b'\n':
            at += 1
    lines.append(line)
for row in open(sys.argv[2], encoding='utf-8'):
    number, text = row.rstrip('\n').split('\t', 1)
    kind, message = re.match(r'kestrine-lint \[([^\]]+)\]: (.*)', text).groups()
    where = '-' if kind == 'missing' else str(lines[int(number)])
    sys.stdout.write(where + '\t' + kind + '\t' + message + '\n')
PY
}

failed=0
for file in "${documents[@]}"; do
  text_findings "$file" >"$work/expected"
  seen_findings "$file" | LC_ALL=C sort >"$work/seen"
  if ! diff -u "$work/expected" "$work/seen" >"$work/diff"; then
    echo "FAIL: $file: Emacs's diagnostics (+) against --format=text (-):" >&2
    head -c 4000 "$work/diff" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "Emacs shows what --format=text finds"
exit "$failed"
