#!/usr/bin/env bash
# kestrine-lint.exe under Wine, held against the Linux build of the same sources:
# the same version line, and for every example, and for files whose names are
# Japanese or hold characters Shift-JIS lacks, the same bytes of output in every
# format and the same exit status. On a console (a pseudo-terminal, through
# script) Japanese shows as it does on Linux. Standard input is read as raw
# bytes: the same panes as from the file. An unreadable file exits 2 and names
# the path.
# Usage: lint_under_wine.sh WINDOWS_LINT [LINUX_LINT]
# Without a Linux kestrine-lint only the Windows-side checks run.
set -uo pipefail
windows_lint=$(realpath "$1")
linux_lint=${2:-}
[ -n "$linux_lint" ] && [ -x "$linux_lint" ] && linux_lint=$(realpath "$linux_lint")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
wine_run=(sh "$root/cmake/wine-run.sh" "$windows_lint")

# shellcheck source=../support/script_support.sh
. "$root/tests/support/script_support.sh"


# Runs a program, keeping its output and its exit status.
run() {
  local out=$1
  shift
  "$@" >"$out" 2>"$out.err"
  echo "$?" >"$out.status"
}
same_run() { cmp -s "$1" "$2" && cmp -s "$1.status" "$2.status"; }

run "$work/version.win" "${wine_run[@]}" --version
check "the version line names the program" grep -q '^kestrine-lint [0-9.]* (' "$work/version.win"

cd "$root/examples" || exit 1
for example in messages.*; do
  run "$work/panes.file" "${wine_run[@]}" --format=panes "$example"
  run "$work/panes.stdin" "${wine_run[@]}" --format=panes - <"$example"
  check "$example: standard input gives the panes of the file" \
    same_run "$work/panes.file" "$work/panes.stdin"
done

# Names the ANSI code page would spoil: Japanese, and characters Shift-JIS lacks.
names=$work/names
mkdir "$names"
cp "$root/examples/messages.faulty" "$names/messages.日本"
# Its text holds Japanese and characters Shift-JIS lacks, every one of them
# converted as Windows converts it on both systems.
write_beyond_shift_jis "$names/messages.ü€"

cd "$names" || exit 1
run "$work/absent" "${wine_run[@]}" messages.無い
check "an unreadable file exits 2" grep -qx 2 "$work/absent.status"
check "an unreadable file is named" grep -q '^kestrine-lint: Cannot open file "messages.無い"' \
  "$work/absent.err"

# A baseline written at a project's root accepts the same findings however the
# file is named and from whichever folder it is checked: "\" or "/", ".\",
# from the root of the drive, from a subfolder, through the project file.
project=$work/project
mkdir -p "$project/lang" "$project/sub/deeper"
cp "$root/examples/messages.faulty" "$project/lang/messages.faulty"
cd "$project" || exit 1
run "$work/written" "${wine_run[@]}" --no-config --write-baseline=kestrine.baseline \
  'lang\messages.faulty'
check "a baseline names its file from its folder, with /" \
  grep -q "^lang/messages.faulty$(printf '\t')" kestrine.baseline
printf 'baseline = "kestrine.baseline"\nfiles = ["lang/messages.*"]\n' >kestrine-lint.toml
from_drive="Z:${project//\//\\}\\lang\\messages.faulty"
while IFS='|' read -r folder baseline file; do
  cd "$project/$folder" || exit 1
  arguments=(--format=summary)
  [ -n "$baseline" ] && arguments+=(--no-config "--baseline=$baseline" "$file")
  run "$work/named" "${wine_run[@]}" "${arguments[@]}"
  check "a baseline from $folder with ${file:-its project file}: every finding accepted" \
    grep -q '; 374 accepted$' "$work/named"
  check "a baseline from $folder with ${file:-its project file}: status 0" \
    grep -qx 0 "$work/named.status"
done <<ROWS
.|kestrine.baseline|lang\messages.faulty
.|.\kestrine.baseline|./lang/messages.faulty
.|kestrine.baseline|$from_drive
sub/deeper|..\..\kestrine.baseline|..\..\lang\messages.faulty
sub/deeper||
ROWS
cd "$work" || exit 1

if [ -n "$linux_lint" ] && [ -x "$linux_lint" ]; then
  run "$work/version.linux" "$linux_lint" --version
  check "the same version line as on Linux" same_run "$work/version.win" "$work/version.linux"
  cd "$root/examples" || exit 1
  for example in messages.*; do
    for format in text panes json; do
      run "$work/$format.win" "${wine_run[@]}" --no-color --format="$format" "$example"
      run "$work/$format.linux" "$linux_lint" --no-color --format="$format" "$example"
      check "$example --format=$format: the same output and status as on Linux" \
        same_run "$work/$format.win" "$work/$format.linux"
    done
    # Held against the English texts; a template keeps its CR LF line ends.
    for format in text template github; do
      run "$work/$format.win" "${wine_run[@]}" --format="$format" --texts-from=messages.eng "$example"
      run "$work/$format.linux" "$linux_lint" --format="$format" --texts-from=messages.eng "$example"
      check "$example --format=$format --texts-from: the same output and status as on Linux" \
        same_run "$work/$format.win" "$work/$format.linux"
    done
  done

  # A path from the root of the drive starts with "/", as every option does on
  # Windows by custom: it is still a file.
  from_root=$(realpath messages.faulty)
  run "$work/root.win" "${wine_run[@]}" "$from_root"
  run "$work/root.linux" "$linux_lint" "$from_root"
  check "a file given from the root of the drive (/...): as on Linux" \
    same_run "$work/root.win" "$work/root.linux"

  cd "$names" || exit 1
  for format in text json panes; do
    run "$work/names.win" "${wine_run[@]}" --format="$format" messages.日本 messages.ü€
    run "$work/names.linux" "$linux_lint" --format="$format" messages.日本 messages.ü€
    check "files named in Japanese and beyond Shift-JIS, --format=$format: as on Linux" \
      same_run "$work/names.win" "$work/names.linux"
  done

  # Lines too long to hold, read back in parts from a temporary file on both
  # systems: one with a name, Japanese and conversions, one whose key is
  # longer than any name; held against the English texts as they are and as
  # they were.
  awk 'BEGIN {
    printf "Launch_Size="
    for (i = 0; i < 300000; i++) printf "サイズ %%s "
    printf "\r\n"
    for (i = 0; i < 2100000; i++) printf "k"
    printf "=v\r\nCS_Ok=OK\r\n"
  }' >messages.長い
  cp "$root/examples/messages.eng" messages.eng
  sed 's/^CS_Ok=OK/CS_Ok=Okay/' messages.eng >messages.eng.old
  for format in text json panes; do
    texts=(--texts-from=messages.eng --texts-was=messages.eng.old)
    run "$work/long.win" "${wine_run[@]}" --format="$format" "${texts[@]}" messages.長い
    run "$work/long.linux" "$linux_lint" --format="$format" "${texts[@]}" messages.長い
    check "lines longer than memory holds, --format=$format: as on Linux" \
      same_run "$work/long.win" "$work/long.linux"
  done

  # --sync puts a file in the English order and adds what it lacks: the diff,
  # and the file written (in parts, through the careful writer), as on Linux.
  for system in win linux; do
    cp "$root/examples/messages.jpn" "sync.$system"
    printf '; moved\r\nCD_FatalError_Title=ディスクの重大なエラー\r' >>"sync.$system"
  done
  run "$work/sync-diff.win" "${wine_run[@]}" --sync --diff --texts-from=messages.eng sync.win
  run "$work/sync-diff.linux" "$linux_lint" --sync --diff --texts-from=messages.eng sync.linux
  sed -i 's/sync\.linux/sync.win/g' "$work/sync-diff.linux"
  check "--sync --diff: the same diff and status as on Linux" \
    same_run "$work/sync-diff.win" "$work/sync-diff.linux"
  run "$work/sync.win" "${wine_run[@]}" --sync --quiet --texts-from=messages.eng sync.win
  run "$work/sync.linux" "$linux_lint" --sync --quiet --texts-from=messages.eng sync.linux
  check "--sync: the same file written as on Linux" cmp -s sync.win sync.linux

  # Width budgets count the cells that Windows's conversion makes, and an
  # ignore comment silences the first line's: the same findings as on Linux.
  printf '[width]\n"*" = 3\n' >width.toml
  for system in win linux; do
    { printf '; kestrine-lint: ignore width -- measured on the device\r\n' && cat "messages.ü€"; } \
      >"width.$system"
  done
  run "$work/width.win" "${wine_run[@]}" --config=width.toml --format=json width.win
  run "$work/width.linux" "$linux_lint" --config=width.toml --format=json width.linux
  sed -i 's/width\.linux/width.win/g' "$work/width.linux"
  check "width budgets and an ignore comment: the same findings as on Linux" \
    same_run "$work/width.win" "$work/width.linux"
  check "width budgets: a width found, one silenced" \
    grep -q '"kind":"width".*"suppressed":true.*"kind":"width","line":3' "$work/width.win"

  on_console() { bash "$here/run_on_console.sh" "${wine_run[@]}" "$@"; }
  if command -v script >/dev/null; then
    for arguments in "--format=text messages.日本 messages.ü€" "--format=panes messages.ü€"; do
      # shellcheck disable=SC2086 # the words of one run
      on_console --no-color $arguments >"$work/console.win"
      # shellcheck disable=SC2086
      "$linux_lint" --no-color $arguments >"$work/console.linux"
      check "on a console, ${arguments%% *} shows Japanese as on Linux" \
        cmp -s "$work/console.win" "$work/console.linux"
    done
    on_console messages.無い >"$work/console.err"
    check "on a console, an error names the file in Japanese" \
      grep -q 'Cannot open file "messages.無い"' "$work/console.err"
  else
    echo "No script(1) to make a console: the console check is left out"
  fi
else
  echo "No Linux kestrine-lint to compare with: the comparison is left out"
fi

# The language server: its framing untouched by any CR LF translation, and
# the same session answered byte for byte as on Linux.
frame() {
  local LC_ALL=C
  printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"
}
{
  frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}'
  frame '{"jsonrpc":"2.0","method":"initialized","params":{}}'
  frame '{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"untitled:messages.test","languageId":"kestrine","version":1,"text":"Setup_OKBtn=a\r\nSetup_OKBtn=b\r\n日本=x\nK=\r"}}}'
  frame '{"jsonrpc":"2.0","id":2,"method":"no/such/method"}'
  frame '{"jsonrpc":"2.0","id":3,"method":"shutdown"}'
  frame '{"jsonrpc":"2.0","method":"exit"}'
} >"$work/lsp.session"
run "$work/lsp.win" "${wine_run[@]}" --lsp <"$work/lsp.session"
check "--lsp: exit status 0 after shutdown" grep -qx 0 "$work/lsp.win.status"
check "--lsp: diagnostics published" grep -q 'publishDiagnostics' "$work/lsp.win"
if [ -n "$linux_lint" ]; then
  run "$work/lsp.linux" "$linux_lint" --lsp <"$work/lsp.session"
  check "--lsp: the same session as on Linux, byte for byte" \
    same_run "$work/lsp.win" "$work/lsp.linux"
fi

echo "kestrine-lint under Wine: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
