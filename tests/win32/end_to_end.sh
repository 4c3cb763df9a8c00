#!/usr/bin/env bash
# The native window program under Wine (code page 932) in a real X server,
# driven as a user drives it:
#  1. the dialog appears with its title; a file name typed into it is checked;
#     the window's outer frame is at 66,17 and its client area 1040 x 511; its
#     panes show what kestrine-lint --format=panes prints for the same file;
#     closing it ends the program (0). For both examples and for files with a
#     byte-order mark, a Japanese line, a line of 70,000 bytes and an overlong
#     form that decodes to a line feed;
#  2. the dialog opens in the middle of the screen; in the window, the focus
#     starts in the first pane, Tab walks the tab order forward and Shift+Tab
#     back (the hidden list is passed over), Ctrl+C copies what is selected,
#     and Escape leaves the window open;
#  3. the dialog is cancelled: the program ends (0) and no window ever appears;
#  4. a typed name that does not exist: the error box (the application title,
#     the path, the system's reason), then the window with its placeholders;
#  5. a file another program holds open, sharing nothing: the error box with
#     the system's reason.
# Uses the display KESTRINE_WINE_DISPLAY names, else starts Xvfb; exits 77
# (skipped) when there is none. Every wait is bounded.
# Usage: end_to_end.sh KESTRINE_CHECK_EXE WINDOW_PROBE_EXE LINUX_LINT [X11_PROBE]
set -uo pipefail
program=$(realpath "$1")
probe_exe=$(realpath "$2")
lint=$(realpath "$3")
x11_probe=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
wine_run=(sh "$root/cmake/wine-run.sh")
title='Check for Kestrine Version 2.00 beta.10'
dialog_title='^Select kestrine language file\. / '

# shellcheck source=../support/script_support.sh
. "$root/tests/support/script_support.sh"
skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  failed=$((failed + 1))
  echo "FAILED: $*"
}
for tool in xdotool timeout; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (tools/install-deps installs it)"
done

if [ -z "${KESTRINE_WINE_DISPLAY:-}" ]; then
  start_private_xvfb || skip "$xvfb_failure"
  export KESTRINE_WINE_DISPLAY=$DISPLAY
fi
export DISPLAY=$KESTRINE_WINE_DISPLAY

if [ -n "$x11_probe" ]; then
  start_map_watcher "$x11_probe" ||
    fail "the window watcher did not start: $(cat "$work/map_watcher.log")"
fi

probe() { "${wine_run[@]}" "$probe_exe" "$@"; }

mkdir "$work/folder"
cd "$work/folder" || exit 1
cp "$root/examples"/messages.* .
printf '\357\273\277Author=with a byte-order mark\r\nTarget=x\r\n' >messages.bom
printf 'SM_Customize=カスタマイズ\r\n日本=語\r\n' >messages.japanese
{
  printf 'Author='
  head -c 69993 /dev/zero | tr '\0' 'x'
  printf '\r\nTarget=x\r\n'
} >messages.long
# C0 8A reads as a line feed inside the line: still one row in every pane.
printf 'Author=a\300\212b\r\nNotAKey=c\300\212d\r\n' >messages.overlong
printf 'Author=held\r\n' >messages.held
write_beyond_shift_jis messages.beyond
printf 'Author=a\r\nTarget=b\r\nNotAKey=c\r\nAuthor=d\r\n' >messages.keys

# Starts the program; the dialog's window id goes to $dialog.
start_program() {
  "${wine_run[@]}" "$program" >"$work/program.log" 2>&1 &
  run=$!
  pids+=("$run")
  dialog=$(timeout 30 xdotool search --sync --onlyvisible --name "$dialog_title" 2>/dev/null | head -1)
  [ -n "$dialog" ] && timeout 10 xdotool windowfocus --sync "$dialog"
}

# Types a name into the dialog and presses Return. A loaded machine can lose
# keys on their way into Wine: the name box is read back, and typed again
# when it does not hold the name.
choose() {
  xdotool type --delay 20 "$1"
  for _ in 1 2 3; do
    [ "$(probe dialog-name)" = "$1" ] && break
    xdotool key End shift+Home BackSpace
    xdotool type --delay 40 "$1"
  done
  xdotool key Return
}

close_window() {
  probe close
  wait_for_exit "$run" 15
  [ "$status" = 0 ] || fail "$1: closing the window ended the program with $status"
}

# The system cuts a window down to what the screen holds. Wine's desktop takes
# its size from the display its server first started with: 1024 x 768 without one.
desktop=$(probe desktop)
read -r _ desktop_width _ <<<"$desktop"
if [ "${desktop_width:-0}" -lt 1112 ]; then
  echo "FAILED: Wine's $desktop is too small for the window: its server started without a" \
    "display; stop the server of this Wine prefix (wineserver -k) and run again"
  exit 1
fi

echo "--- typed file names are checked"
for file in messages.eng messages.faulty messages.bom messages.japanese messages.long \
  messages.overlong messages.beyond; do
  if ! start_program; then
    fail "$file: the file dialog did not appear or take the focus: $(cat "$work/program.log")"
    continue
  fi
  choose "$file"
  place=$(probe main-window)
  [ "$place" = "frame 66 17 client 1040 511" ] ||
    fail "$file: the window stands at '$place': $(cat "$work/program.log")"
  probe panes >"$work/panes.window"
  "$lint" --format=panes "$file" >"$work/panes.lint"
  if cmp -s "$work/panes.window" "$work/panes.lint"; then
    passed=$((passed + 1))
  else
    fail "$file: the panes differ from kestrine-lint's"
    diff "$work/panes.lint" "$work/panes.window" | head -10
  fi
  close_window "$file"
done

# expect_walk KEY COMPONENT...: from the component that has the focus, KEY
# moves it to each COMPONENT in turn.
expect_walk() {
  local key=$1 component focus
  shift
  for component in "$@"; do
    xdotool key "$key"
    focus=$(probe focus)
    [ "$focus" = "$component" ] || fail "$key went to $focus, not $component"
  done
}

echo "--- the dialog's place, and the keyboard in the window"
if start_program; then
  # Its owner, the application's window, stands at the centre of the screen
  # with no size: Windows centres the dialog on it, Wine puts its corner
  # there (give or take its caption). Either way it opens in the middle of the
  # screen, not in its corner.
  read -r _ left top _ centre_x centre_y <<<"$(probe dialog-place)"
  read -r _ screen_width screen_height <<<"$desktop"
  near() { [ "$1" -ge $(($2 - 24)) ] && [ "$1" -le $(($2 + 24)) ]; }
  if { near "$left" $((screen_width / 2)) && near "$top" $((screen_height / 2)); } ||
    { near "$centre_x" $((screen_width / 2)) && near "$centre_y" $((screen_height / 2)); }; then
    passed=$((passed + 1))
  else
    fail "the file dialog stands at $left,$top (centre $centre_x,$centre_y) on a screen of $desktop"
  fi
  choose messages.keys
  probe main-window >/dev/null
  main=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title//./\\.}\$" | head -1)
  [ -n "$main" ] && timeout 10 xdotool windowfocus --sync "$main"
  focus=$(probe focus)
  if [ "$focus" = SourceMemo ]; then
    expect_walk Tab ConformMemo MissingMemo IgnoreMemo DuplicateMemo SourceMemo
    expect_walk shift+Tab DuplicateMemo IgnoreMemo MissingMemo ConformMemo SourceMemo
    probe select SourceMemo
    xdotool key ctrl+c
    copied=$(probe clipboard)
    [ "$copied" = "  1: Author=a" ] || fail "Ctrl+C in SourceMemo copied '$copied'"
    xdotool key Escape
    sleep 1
    if kill -0 "$run" 2>/dev/null && [ "$(probe focus)" = SourceMemo ]; then
      passed=$((passed + 1))
    else
      fail "Escape in a pane closed the window"
    fi
  else
    fail "the focus starts in $focus, not SourceMemo"
  fi
  close_window messages.keys
else
  fail "the file dialog did not appear"
fi

echo "--- a cancelled dialog ends the program with no window"
seen_before=0
[ -n "$x11_probe" ] && seen_before=$(wc -l <"$work/maps")
if start_program; then
  xdotool key Escape
  wait_for_exit "$run" 15
  [ "$status" = 0 ] || fail "cancelling ended the program with $status"
  if [ -n "$x11_probe" ]; then
    tail -n +"$((seen_before + 1))" "$work/maps" | grep -q " ${title}\$" &&
      fail "a window appeared after the dialog was cancelled: $(cat "$work/maps")"
  fi
  passed=$((passed + 1))
else
  fail "the file dialog did not appear"
fi

# The error box of a file that cannot be opened: its caption, and its text
# ending with the system's reason for error code $2 and the box's full stop.
expect_error_box() {
  local name=$1 code=$2
  probe error-box >"$work/box"
  local reason
  reason=$(probe reason "$code")
  [ "$(sed -n 1p "$work/box")" = "$title" ] || fail "$name: the error box's caption: $(cat "$work/box")"
  local text
  text=$(sed -n 2p "$work/box")
  case "$text" in
    "Cannot open file \""*"\\$name\". $reason.") passed=$((passed + 1)) ;;
    *) fail "$name: the error box says: $text (reason expected: $reason)" ;;
  esac
}

echo "--- a typed name that does not exist"
if start_program; then
  choose messages.absent
  expect_error_box messages.absent 2
  probe panes >"$work/panes.window"
  printf '%s\n' "== Source lines / 原本" "== Conformed lines / 正しい行" ConformMemo \
    "== Missing lines / 足りない行" MissingMemo "== Ignore lines / 無視された行" IgnoreMemo \
    "== Duplicate lines / 重複している行" DuplicateMemo >"$work/panes.expected"
  cmp -s "$work/panes.window" "$work/panes.expected" ||
    fail "the window after the error box: $(diff "$work/panes.expected" "$work/panes.window")"
  close_window messages.absent
else
  fail "the file dialog did not appear"
fi

echo "--- a file another program holds open"
coproc HOLDER { probe hold messages.held; }
pids+=("$HOLDER_PID")
read -r -t 30 held <&"${HOLDER[0]}"
if [ "${held:-}" = held ] && start_program; then
  choose messages.held
  expect_error_box messages.held 32
  close_window messages.held
else
  fail "the file could not be held open, or the dialog did not appear"
fi
exec {HOLDER[1]}>&-

echo "end-to-end under Wine: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
