#!/usr/bin/env bash
# The window program in a real X server, driven as a user drives it:
#  1. the dialog appears; a file name typed into it is checked; the window
#     appears with its title, place and size; closing it ends the program (0);
#     Qt's own options given as arguments change none of it (the program
#     takes no arguments);
#  2. the keyboard: the focus starts in the first pane, Tab walks the tab
#     order forward and Shift+Tab back (the hidden list is passed over) without
#     changing a pane, Ctrl+C copies what is selected, Escape leaves the
#     window open;
#  3. the dialog is cancelled: the program ends (0) and no window ever appears.
# Exits 77 (skipped) when no X server can be started. Every wait is bounded.
# Usage: end_to_end.sh PROGRAM X11_PROBE LINUX_LINT
set -uo pipefail
program=$1
probe=$2
lint=$3
title='Check for Kestrine Version 2.00 beta.10'
dialog_title='Select kestrine language file. / '

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*"
  exit 1
}
for tool in xdotool xwininfo xprop xclip timeout; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (tools/install-deps installs it)"
done

# shellcheck source=../support/script_support.sh
. "$(dirname "$0")/../support/script_support.sh"
start_private_xvfb || skip "$xvfb_failure"
export QT_QPA_PLATFORM=xcb

start_map_watcher "$probe" ||
  fail "the window watcher did not start: $(cat "$work/map_watcher.log")"

mkdir "$work/folder"
cd "$work/folder" || fail "no work folder"
printf 'Author=someone\r\nNotAKey=x\r\nTarget=t\r\nAuthor=again\r\n' >messages.e2e
# Each pane's text, as kestrine-lint's panes format gives it: every pane here
# holds a text of its own.
"$lint" --format=panes messages.e2e | awk -v folder="$work" '
  /^== / { file = folder "/pane" ++count; printf "" > file; first = 1; next }
  { printf "%s%s", first ? "" : "\n", $0 > file; first = 0 }'
panes=(SourceMemo ConformMemo MissingMemo IgnoreMemo DuplicateMemo)
for index in "${!panes[@]}"; do
  mv "$work/pane$((index + 1))" "$work/${panes[index]}.text" || fail "kestrine-lint gave no panes"
done

# The pane that has the focus, known by its text: Ctrl+A and Ctrl+C copy it
# all. "unknown: TEXT" for any other text.
focused_pane() {
  xdotool key --delay 40 ctrl+a ctrl+c
  sleep 0.3
  timeout 5 xclip -o -selection clipboard >"$work/copied" 2>/dev/null
  for pane in "${panes[@]}"; do
    cmp -s "$work/copied" "$work/$pane.text" && echo "$pane" && return
  done
  echo "unknown: $(head -c 200 "$work/copied")"
}

# expect_walk KEY PANE...: from the pane that has the focus, KEY moves it to
# each PANE in turn.
expect_walk() {
  local key=$1 pane
  shift
  for pane in "$@"; do
    xdotool key "$key"
    [ "$(focused_pane)" = "$pane" ] || fail "$key went to $(focused_pane), not $pane"
  done
}

find_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1
}

# The size of a window as the X server has it.
window_size() {
  xwininfo -id "$1" | grep -E '^ *(Width|Height):'
}

echo "--- a typed file name is checked; Qt's own options are not obeyed"
# Each would show if obeyed: the first window's title and size, the dialog's
# size from the style sheet, the layout mirrored.
printf 'QFileDialog { min-width: 1234px; min-height: 777px; }\n' >"$work/obeyed.qss"
"$program" -qwindowtitle Obeyed -qwindowgeometry 300x200+5+5 -stylesheet "$work/obeyed.qss" \
  -reverse -style fusion >"$work/run1.log" 2>&1 &
run1=$!
pids+=("$run1")
dialog=$(find_window "^${dialog_title//./\\.}")
[ -n "$dialog" ] || fail "the file dialog did not appear with its title: $(cat "$work/run1.log")"
dialog_size_given_options=$(window_size "$dialog")
timeout 10 xdotool windowfocus --sync "$dialog" || fail "the dialog did not take the focus"
xdotool type --delay 20 "messages.e2e"
xdotool key Return
main=$(find_window "^${title//./\\.}\$")
[ -n "$main" ] || fail "the main window did not appear after the file was chosen"
geometry=$(xwininfo -id "$main")
echo "$geometry" | grep -q 'Width: 1040$' || fail "client width is not 1040: $geometry"
echo "$geometry" | grep -q 'Height: 511$' || fail "client height is not 511: $geometry"
echo "$geometry" | grep -q 'Absolute upper-left X:  66$' || fail "not at left 66: $geometry"
echo "$geometry" | grep -q 'Absolute upper-left Y:  17$' || fail "not at top 17: $geometry"
properties=$(xprop -id "$main")
# A normal window keeps the program's task-bar entry; a utility one may not.
echo "$properties" | grep -q '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL$' ||
  fail "the window is not a normal window: $properties"
echo "$properties" | grep -q SKIP_TASKBAR && fail "the window leaves the task bar: $properties"
echo "$properties" | grep -q 'program specified minimum size: 1040 by 511' &&
  echo "$properties" | grep -q 'program specified maximum size: 1040 by 511' ||
  fail "the window can be resized: $properties"

echo "--- the keyboard"
timeout 10 xdotool windowfocus --sync "$main" || fail "the main window did not take the focus"
[ "$(focused_pane)" = SourceMemo ] || fail "the first keys did not reach SourceMemo: $(focused_pane)"
expect_walk Tab ConformMemo MissingMemo IgnoreMemo DuplicateMemo SourceMemo
expect_walk shift+Tab DuplicateMemo IgnoreMemo MissingMemo ConformMemo SourceMemo
xdotool key Escape
sleep 0.5
kill -0 "$run1" 2>/dev/null || fail "Escape ended the program"
[ -n "$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null)" ] ||
  fail "Escape closed the window"
[ "$(focused_pane)" = SourceMemo ] || fail "after Escape the focus is in $(focused_pane)"

"$probe" close "$main" || fail "could not ask the window to close"
wait_for_exit "$run1" 10
[ "$status" = 0 ] || fail "closing the window ended the program with $status: $(cat "$work/run1.log")"
grep -q "^mapped 0x[0-9a-f]* ${title}\$" "$work/maps" ||
  fail "the watcher did not see the main window mapped: $(cat "$work/maps")"

echo "--- a cancelled dialog ends the program with no window"
seen_before=$(wc -l <"$work/maps")
"$program" >"$work/run2.log" 2>&1 &
run2=$!
pids+=("$run2")
dialog=$(find_window "^${dialog_title//./\\.}")
[ -n "$dialog" ] || fail "the file dialog did not appear: $(cat "$work/run2.log")"
[ "$(window_size "$dialog")" = "$dialog_size_given_options" ] ||
  fail "options changed the dialog's size: $dialog_size_given_options, not $(window_size "$dialog")"
timeout 10 xdotool windowfocus --sync "$dialog" || fail "the dialog did not take the focus"
xdotool key Escape
wait_for_exit "$run2" 10
[ "$status" = 0 ] || fail "cancelling ended the program with $status: $(cat "$work/run2.log")"
tail -n +"$((seen_before + 1))" "$work/maps" | grep -q " ${title}\$" &&
  fail "the main window appeared after the dialog was cancelled: $(cat "$work/maps")"

echo "end-to-end: 3 passed, 0 failed"
