#!/usr/bin/env bash
# The Debian package as a user gets it. Its control fields and its files in their
# standard places, the licence as its copyright file; then, unpacked into a
# scratch root (dpkg -x), the programs run from there with the system's Qt:
# kestrine-lint prints its version and checks an example, and the window program,
# started through its desktop entry from another folder, runs in the home folder,
# where the example's bare name typed into its dialog is found and checked; the
# window is then closed.
# The window part is skipped, with the reason, when no X server can be started.
# Usage: check_package.sh PACKAGE.deb EXAMPLE
set -uo pipefail
deb=$(realpath "$1")
example=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
title='Check for Kestrine Version 2.00 beta.10'
dialog_title='Select kestrine language file. / '

# shellcheck source=../support/script_support.sh
. "$here/../support/script_support.sh"
skipped=0
finish() {
  echo "package: $passed passed, $failed failed, $skipped skipped"
  [ "$failed" -eq 0 ]
  exit
}


echo "--- control fields"
field() { dpkg-deb --field "$deb" "$1"; }
check "the package is kestrine-check" test "$(field Package)" = kestrine-check
check "built for this machine" test "$(field Architecture)" = "$(dpkg --print-architecture)"
depends=$(field Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-ipafont-gothic; do
  check "Depends names $needed" grep -q "\(^\|, \)$needed\( \|,\|$\)" <<<"$depends"
done

echo "--- files"
root=$work/root
dpkg-deb --extract "$deb" "$root" || {
  echo "FAILED: dpkg -x"
  failed=$((failed + 1))
  finish
}
expected=(usr/bin/kestrine-check usr/bin/kestrine-lint
  usr/share/applications/kestrine-check.desktop
  usr/share/icons/hicolor/scalable/apps/kestrine-check.svg
  usr/share/man/man1/kestrine-lint.1.gz
  usr/share/man/man1/kestrine-check.1.gz
  usr/share/doc/kestrine-check/copyright)
# The examples the manual pages use, byte for byte.
for example_file in "$here"/../../examples/*; do
  expected+=("usr/share/doc/kestrine-check/examples/$(basename "$example_file")")
  check "the package's $(basename "$example_file") is the example" \
    cmp -s "$example_file" "$root/usr/share/doc/kestrine-check/examples/$(basename "$example_file")"
done
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/kestrine-check.png")
  check "the ${size}px icon is ${size}x${size}" \
    grep -q "PNG image data, $size x $size" \
    <(file "$root/usr/share/icons/hicolor/${size}x${size}/apps/kestrine-check.png")
done
for path in "${expected[@]}"; do check "the package has /$path" test -s "$root/$path"; done
check "the copyright file is the licence" \
  cmp -s "$here/../../LICENSE" "$root/usr/share/doc/kestrine-check/copyright"
check "the desktop entry validates" desktop-file-validate \
  "$root/usr/share/applications/kestrine-check.desktop"
for page in kestrine-lint kestrine-check; do
  check "the manual page of $page renders" man -l "$root/usr/share/man/man1/$page.1.gz" \
    >/dev/null
done
for program in kestrine-check kestrine-lint; do
  check "$program finds every library" \
    bash -c '! ldd "$1" | grep -q "not found"' _ "$root/usr/bin/$program"
done

echo "--- kestrine-lint from the package"
version=$("$root/usr/bin/kestrine-lint" --version)
echo "$version"
check "kestrine-lint --version gives the package's version" \
  grep -q "^kestrine-lint $(field Version | sed 's/-.*//') " <<<"$version"
check "kestrine-lint checks the example" "$root/usr/bin/kestrine-lint" --quiet "$example"
check "kestrine-lint checks the installed example as its manual page shows" \
  "$root/usr/bin/kestrine-lint" --quiet --fail-on=missing \
  "$root/usr/share/doc/kestrine-check/examples/messages.eng"

echo "--- the window program from its desktop entry"
skip() {
  echo "SKIPPED: the window part: $*"
  skipped=$((skipped + 1))
  finish
}
for tool in xdotool xprop gio python3 timeout; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (tools/install-deps installs it)"
done
start_private_xvfb || skip "$xvfb_failure"
export QT_QPA_PLATFORM=xcb

home=$work/home
mkdir "$home"
cp "$example" "$home/"
# Started as a menu would: from another folder, the programs found on PATH.
(cd / && HOME=$home PATH="$root/usr/bin:$PATH" \
  gio launch "$root/usr/share/applications/kestrine-check.desktop") >"$work/launch.log" 2>&1 ||
  check "gio launch starts the entry" false
find_window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }
dialog=$(find_window "^${dialog_title//./\\.}")
check "the file dialog appears" test -n "$dialog"
[ -n "$dialog" ] || finish
pid=$(xdotool getwindowpid "$dialog")
pids+=("$pid")
check "the program runs from the package" test "$(readlink "/proc/$pid/exe")" = \
  "$root/usr/bin/kestrine-check"
check "the program runs in the home folder" test "$(readlink "/proc/$pid/cwd")" = "$home"
check "the dialog takes the focus" timeout 10 xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$(basename "$example")"
xdotool key Return
# The error box has the program's title too, but is a dialog first, a normal
# window only after that.
main=$(find_window "^${title//./\\.}\$")
check "a window with the program's title appears" test -n "$main"
if [ -z "$main" ]; then
  echo "Visible windows:"
  xdotool search --onlyvisible --name . 2>/dev/null | while read -r window; do
    echo "  $window $(xdotool getwindowname "$window")"
  done
  finish
fi
check "it is the main window, not an error box: the example's bare name was found" \
  grep -q '= _NET_WM_WINDOW_TYPE_NORMAL$' <(xprop -id "$main" _NET_WM_WINDOW_TYPE)
python3 "$here/close_window.py" "$main"
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
check "closing the window ends the program" bash -c '! kill -0 "$1" 2>/dev/null' _ "$pid"
finish
