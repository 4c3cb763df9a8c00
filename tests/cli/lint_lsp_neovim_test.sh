#!/usr/bin/env bash
# kestrine-lint --lsp in a real editor: Debian's Neovim, headless, with no
# configuration but the README's setup (copied from it here) and the test's
# own (lint_lsp_neovim_init.lua), in a home of its own. The diagnostics
# Neovim holds for each document must be the findings of --format=text for the same file and settings, line for line; completion,
# hover, definition and a code action are asked for, and the action's edit
# changes the diagnostics as the command line says it must; the source action
# that puts the keys in order, saved, writes what --sync writes.
# Usage: lint_lsp_neovim_test.sh SOURCE_DIR KESTRINE_LINT
set -euo pipefail
root=$1
lint=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
command -v nvim >/dev/null || {
  echo "nvim is not installed: tools/install-deps build" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
  XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

source "$here/lint_lsp_editor_support.sh"
common_documents
document lf-inside-a-line < <(printf 'Setup_OKBtn=a\nSetup_OKBtn=b\rSetup_OKBtn=c\r\nX=1\n\rY=2\r')
document long-line < <(
  printf 'Setup_OKBtn='
  head -c 300000 /dev/zero | tr '\0' x
  printf '\r\nNoSuchKey=1\r\nSetup_OKBtn=y\r\nunfinished'
)
document action < <(printf 'Setup_OKBtn=OK\r\nSetup_OKBtn=again\r\nAutor=x\r\n')
action=${documents[-1]}
unset 'documents[-1]'
printf '%s\n' "${documents[@]}" >"$work/documents"

readme_setup "Neovim 0.7 and later" lua "$work/recipe.lua"

mkdir "$work/out"
KESTRINE_RECIPE=$work/recipe.lua KESTRINE_DOCS=$work/documents KESTRINE_ACTION_DOC=$action \
  KESTRINE_OUT=$work/out timeout 600 nvim --headless --clean -u "$here/lint_lsp_neovim_init.lua" \
  </dev/null || {
  echo "Neovim's session failed (status $?)" >&2
  exit 1
}

failed=0
same() { # what, expected file, seen file
  if ! diff -u "$2" "$3" >"$work/diff"; then
    echo "FAIL: $1: the editor's diagnostics (+) against --format=text (-):" >&2
    head -c 4000 "$work/diff" >&2
    failed=1
  fi
}
for file in "${documents[@]}"; do
  text_findings "$file" >"$work/expected"
  LC_ALL=C sort "$file.seen" >"$work/seen"
  same "$file" "$work/expected" "$work/seen"
done

# The edit removed the repeated line, and with it the duplicate.
grep -q "$(printf '\tduplicate\t')" "$work/out/action.before" || {
  echo "FAIL: no duplicate before the edit" >&2
  failed=1
}
printf 'Setup_OKBtn=OK\r\nAutor=x\r\n' | cmp -s - "$work/out/action.text" || {
  echo "FAIL: the edited document:" >&2
  od -c "$work/out/action.text" | head >&2
  failed=1
}
cp "$action" "$work/saved"
cp "$work/out/action.text" "$action"
text_findings "$action" >"$work/expected"
LC_ALL=C sort "$work/out/action.after" >"$work/seen"
same "the document after the edit" "$work/expected" "$work/seen"

# The source action, saved, wrote the bytes --sync writes.
"$lint" --sync --quiet --config="$(dirname "$action")/kestrine-lint.toml" "$action" >/dev/null || true
cmp -s "$action" "$work/saved" || {
  echo "FAIL: the document put in order and saved is not what --sync writes:" >&2
  diff <(od -c "$action") <(od -c "$work/saved") | head -20 >&2
  failed=1
}
grep -q '^Autor=x' "$work/saved" && [ "$(head -c 12 "$work/saved")" != "Setup_OKBtn=" ] || {
  echo "FAIL: the saved document was not put in order" >&2
  failed=1
}

# Definition: the key's line in the reference translation.
line=$(grep -n '^Setup_OKBtn=' "$root/examples/messages.eng" | cut -d: -f1)
expected=$(printf 'file://%s\t%d' "$(realpath "$root/examples/messages.eng")" $((line - 1)))
[ "$(cat "$work/out/definition")" = "$expected" ] || {
  echo "FAIL: definition: $(cat "$work/out/definition"), not $expected" >&2
  failed=1
}

[ "$failed" -eq 0 ] && echo "Neovim shows what --format=text finds"
exit "$failed"
