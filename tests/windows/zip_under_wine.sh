#!/usr/bin/env bash
# The Windows zip as a user gets it, under Wine with code page 932. It unpacks
# into an empty folder as one folder holding both programs, the read-me, the
# licence and the examples; the programs need no DLL but the system's; and they
# run from there with nothing else installed: kestrine-lint.exe checks the
# examples as the Linux build does, and kestrine-check.exe shows its dialog
# (under Xvfb), which cancelled ends it with status 0.
# Usage: zip_under_wine.sh ZIP LINUX_LINT
set -uo pipefail
zip=$(realpath "$1")
linux_lint=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
wine_run=(sh "$root/cmake/wine-run.sh")
dialog_title='^Select kestrine language file\. / '

# shellcheck source=../support/script_support.sh
. "$root/tests/support/script_support.sh"
finish() {
  echo "Windows zip: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

# Nothing but the folder itself: no extra DLL search path.
unset WINEPATH
# Wine's server keeps the display it first started with: the X server comes
# before the first Wine start, or the window program later has none.
xvfb_failure=""
if [ -z "${KESTRINE_WINE_DISPLAY:-}" ] && start_private_xvfb; then
  export KESTRINE_WINE_DISPLAY=$DISPLAY
fi

echo "--- $(basename "$zip"): $(stat -c %s "$zip") bytes"
name=$(basename "$zip" .zip)
check "the zip is named kestrine-check-<version>-win64.zip" \
  grep -qx 'kestrine-check-[0-9][0-9.]*-win64' <<<"$name"
mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip") || { echo "FAILED: unzip"; failed=$((failed + 1)); finish; }
check "it unpacks into one folder named as the zip" \
  test "$(ls -A "$work/unpacked")" = "$name"
folder=$work/unpacked/$name

programs=(kestrine-check.exe kestrine-lint.exe)
expected=("${programs[@]}" README.txt LICENSE.txt examples/messages.eng examples/messages.faulty)
for path in "${expected[@]}"; do check "the zip holds $path" test -s "$folder/$path"; done
for example in "$root"/examples/messages.*; do
  check "examples/$(basename "$example") keeps its bytes" \
    cmp -s "$example" "$folder/examples/$(basename "$example")"
done

for text in README.txt LICENSE.txt; do
  check "$text has CR LF line ends throughout" \
    test "$(grep -c $'\r$' "$folder/$text")" -eq "$(wc -l <"$folder/$text")"
  check "$text is plain ASCII" bash -c '! LC_ALL=C grep -q "[^[:print:][:space:]]" "$1"' _ \
    "$folder/$text"
done
check "the licence is MIT, of the Kestrine Check developers" \
  bash -c 'grep -q "^MIT License" "$1" && grep -q "Copyright (c) 2026 The Kestrine Check developers" "$1"' \
  _ "$folder/LICENSE.txt"
for topic in kestrine-check.exe kestrine-lint.exe 'Exit status' '  2  a file cannot be read'; do
  check "the read-me tells of '$topic'" grep -qF "$topic" "$folder/README.txt"
done

# DLLs every Windows has; a C++ runtime DLL would mean a program that does not start.
system_dlls='^(KERNEL32|USER32|GDI32|COMDLG32|COMCTL32|SHELL32|ADVAPI32|OLE32|msvcrt)\.dll$'
for program in "${programs[@]}"; do
  [ -e "$folder/$program" ] || continue
  x86_64-w64-mingw32-objdump -p "$folder/$program" | sed -n 's/^\s*DLL Name: //p' >"$work/dlls"
  echo "$program ($(stat -c %s "$folder/$program") bytes) needs: $(tr '\n' ' ' <"$work/dlls")"
  check "$program needs only DLLs of the system" \
    bash -c '! grep -viE "$1" "$2"' _ "$system_dlls" "$work/dlls"
done

echo "--- kestrine-lint.exe from the unpacked folder"
# What a program writes to its error stream: its own lines, without what Wine or
# the libraries under it may add there (a busy machine makes Wine talk).
own_errors() { grep '^kestrine-lint' "$1" || true; }
cd "$folder" || exit 1
for example in examples/messages.*; do
  "${wine_run[@]}" ./kestrine-lint.exe "$example" >"$work/win" 2>"$work/win.err"
  echo $? >>"$work/win"
  "$linux_lint" "$example" >"$work/linux" 2>"$work/linux.err"
  echo $? >>"$work/linux"
  check "kestrine-lint.exe $example: the findings and status of the Linux build" \
    cmp -s "$work/win" "$work/linux"
  check "kestrine-lint.exe $example: the error lines of the Linux build" \
    cmp -s <(own_errors "$work/win.err") <(own_errors "$work/linux.err")
  if ! cmp -s "$work/win" "$work/linux" || ! cmp -s "$work/win.err" "$work/linux.err"; then
    diff -u --label Linux --label Windows <(cat "$work/linux" "$work/linux.err") \
      <(cat "$work/win" "$work/win.err") | cat -A | head -20
  fi
done
"${wine_run[@]}" ./kestrine-lint.exe --quiet 'examples\messages.eng'
check "kestrine-lint.exe takes a Windows path and passes the complete example" test $? -eq 0

# A baseline written and read in a folder with a Japanese name, and the
# project file there, as on Linux.
japanese="$work/翻訳の作業"
mkdir "$japanese"
cp examples/messages.jpn "$japanese/messages.日本"
(
  cd "$japanese" || exit 1
  "${wine_run[@]}" "$folder/kestrine-lint.exe" --write-baseline=基準.baseline messages.日本 \
    >/dev/null 2>&1
  "${wine_run[@]}" "$folder/kestrine-lint.exe" --baseline=基準.baseline messages.日本 \
    >"$work/accepted.win" 2>/dev/null
  echo $? >>"$work/accepted.win"
  "$linux_lint" --write-baseline=linux.baseline messages.日本 >/dev/null 2>&1
  "$linux_lint" --baseline=基準.baseline messages.日本 >"$work/accepted.linux" 2>/dev/null
  echo $? >>"$work/accepted.linux"
)
check "kestrine-lint.exe writes a baseline in a Japanese folder as Linux writes it" \
  cmp -s "$japanese/基準.baseline" "$japanese/linux.baseline"
check "kestrine-lint.exe reads it back there: every finding accepted, status 0, as on Linux" \
  bash -c 'grep -q "accepted$" "$1" && tail -n 1 "$1" | grep -qx 0 && cmp -s "$1" "$2"' _ \
  "$work/accepted.win" "$work/accepted.linux"
# The project file found there, from a folder below it, with the baseline it names.
mkdir "$japanese/下の階"
printf 'baseline = "基準.baseline"\nformat = "summary"\nfiles = ["messages.*"]\n' \
  >"$japanese/kestrine-lint.toml"
(
  cd "$japanese/下の階" || exit 1
  "${wine_run[@]}" "$folder/kestrine-lint.exe" >"$work/project.win" 2>/dev/null
  echo $? >>"$work/project.win"
  "$linux_lint" >"$work/project.linux" 2>/dev/null
  echo $? >>"$work/project.linux"
)
check "kestrine-lint.exe finds kestrine-lint.toml in a Japanese folder above, as on Linux" \
  bash -c 'grep -q "^../messages.日本: .*accepted$" "$1" && cmp -s "$1" "$2"' _ \
  "$work/project.win" "$work/project.linux"

echo "--- kestrine-check.exe from the unpacked folder"
for tool in xdotool timeout; do
  command -v "$tool" >/dev/null || { check "$tool is installed" false; finish; }
done
[ -n "${KESTRINE_WINE_DISPLAY:-}" ] || { check "an X server starts: $xvfb_failure" false; finish; }
export DISPLAY=$KESTRINE_WINE_DISPLAY

"${wine_run[@]}" ./kestrine-check.exe 2>"$work/kestrine-check.log" &
program=$!
pids+=("$program")
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name "$dialog_title" 2>/dev/null | head -1)
check "its dialog appears" test -n "$dialog"
if [ -n "$dialog" ]; then
  # Without a window manager the dialog takes keys only once focused.
  timeout 10 xdotool windowfocus --sync "$dialog"
  xdotool key --window "$dialog" Escape
fi
status=timeout
for _ in $(seq 300); do
  if ! kill -0 "$program" 2>/dev/null; then
    wait "$program"
    status=$?
    break
  fi
  sleep 0.1
done
check "cancelling the dialog ends it with status 0 (got $status)" test "$status" = 0
finish
