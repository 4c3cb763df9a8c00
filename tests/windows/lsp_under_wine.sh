#!/usr/bin/env bash
# kestrine-lint.exe --lsp under Wine, held against the Linux build of the same
# sources on 120 generated files, each opened as an editor hands it over
# (bytes that are not UTF-8 as U+FFFD, every other file with its rows ended
# by LF): the same diagnostics for every document. The Linux server is held
# against --format=text on files of the same kind by its own tests.
# Usage: lsp_under_wine.sh WINDOWS_LINT LINUX_LINT
set -uo pipefail
windows_lint=$(realpath "$1")
linux_lint=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

# shellcheck source=../support/script_support.sh
. "$root/tests/support/script_support.sh"

python3 "$here/lsp_generated.py" write "$work/files"
python3 "$here/lsp_generated.py" session "$work/files" posix >"$work/session.posix"
python3 "$here/lsp_generated.py" session "$work/files" windows >"$work/session.windows"
"$linux_lint" --lsp <"$work/session.posix" >"$work/out.linux" 2>"$work/err.linux"
check "the Linux server ends with status 0" test $? -eq 0
sh "$root/cmake/wine-run.sh" "$windows_lint" --lsp <"$work/session.windows" \
  >"$work/out.windows" 2>"$work/err.windows"
check "the Windows server ends with status 0" test $? -eq 0
python3 "$here/lsp_generated.py" shown "$work/out.linux" >"$work/shown.linux"
python3 "$here/lsp_generated.py" shown "$work/out.windows" >"$work/shown.windows"
check "diagnostics were published" test -s "$work/shown.linux"
if ! diff -u "$work/shown.linux" "$work/shown.windows" >"$work/diff"; then
  echo "the Windows server's diagnostics (+) against the Linux server's (-):"
  head -c 4000 "$work/diff"
  check "the same diagnostics on both systems" false
fi
echo "kestrine-lint --lsp under Wine: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
