# The core, kestrine-lint and the native window program cross-built for Windows
# with MinGW-w64, and every test that was built run under Wine as on a Japanese
# system, code page 932. The seams' behaviour is the system's, not the
# optimiser's: nothing is optimised. Then the Windows zip, built optimised,
# unpacked and run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRINE_BUILD_DIR:-$root/build}-windows
wine_run=(sh "$root/cmake/wine-run.sh")
export WINEPREFIX="$build/wine-prefix"
# A scratch folder and the private X server, ended with the stage.
source "$root/tests/support/script_support.sh"
stop_wine() { WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true; }
trap 'stop_wine; remove_scratch' EXIT

seconds() { echo "$((SECONDS - $1))s"; }

start=$SECONDS
cmake -D PREFIX="$build/deps" -P "$root/cmake/WindowsDeps.cmake"
echo "Windows libraries ready in $(seconds "$start")"

# Wine makes its prefix on its first start; do it once here, not inside a test.
start=$SECONDS
"${wine_run[@]}" wineboot --init >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log"; exit 1; }
echo "Wine prefix ready in $(seconds "$start")"

start=$SECONDS
cmake -S "$root" -B "$build/project" -G Ninja -DKESTRINE_WERROR=ON -DKESTRINE_BUILD_WINDOW=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
  -DKESTRINE_WINDOWS_DEPS="$build/deps" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  >/dev/null
cmake --build "$build/project" --parallel 2
echo "Cross-built in $(seconds "$start")"

# --- The native window program: a private X server for the windows Wine
# shows, and an .exe that needs no DLL Windows does not ship.
linux_build=${KESTRINE_BUILD_DIR:-$root/build}
window_exe="$build/project/win32/kestrine-check.exe"
start_private_xvfb || { echo "$xvfb_failure"; exit 1; }
export KESTRINE_WINE_DISPLAY=$DISPLAY
# Wine's desktop takes its size from the display its server first starts
# with; wineboot ran without one (1024 x 768), too small for the window.
stop_wine
unshipped=$(x86_64-w64-mingw32-objdump -p "$window_exe" | awk '/DLL Name:/ {print tolower($3)}' |
  grep -vxE '(kernel32|user32|gdi32|comdlg32|msvcrt|advapi32|shell32|ole32|comctl32)\.dll' || true)
[ -z "$unshipped" ] || { echo "kestrine-check.exe needs DLLs Windows does not ship: $unshipped"; exit 1; }
echo "kestrine-check.exe: $(stat -c %s "$window_exe") bytes, only system DLLs"
# --- end of the native window's setup

# Each test program runs once, whole: a Wine start per test case would cost minutes.
start=$SECONDS
failed=0
mapfile -t programs < <(find "$build/project/tests" -name '*_tests.exe' | sort)
[ ${#programs[@]} -gt 0 ] || { echo "no test programs were built"; exit 1; }
for program in "${programs[@]}"; do
  echo "--- $(basename "$program") under Wine"
  "${wine_run[@]}" "$program" --gtest_brief=1 || failed=1
done
# Wine gives a program a console only on a terminal: the console's tests again on one.
echo "--- kestrine_windows_tests.exe on a console"
KESTRINE_EXPECT_CONSOLE=1 bash "$root/tests/windows/run_on_console.sh" "${wine_run[@]}" \
  "$build/project/tests/windows/kestrine_windows_tests.exe" --gtest_filter='ConsoleSink.*' \
  --gtest_brief=1 --gtest_color=no || failed=1
# The Linux build converts code page 932 by a table taken from this system's
# own conversion: it must still be what the system gives.
bash "$root/tools/cp932-table/generate" --check || failed=1
bash "$root/tests/windows/lint_under_wine.sh" "$build/project/cli/kestrine-lint.exe" \
  "${KESTRINE_BUILD_DIR:-$root/build}/cli/kestrine-lint" || failed=1
bash "$root/tests/windows/lsp_under_wine.sh" "$build/project/cli/kestrine-lint.exe" \
  "${KESTRINE_BUILD_DIR:-$root/build}/cli/kestrine-lint" || failed=1
# The native window driven as a user drives it (xdotool), held against the
# Linux kestrine-lint.
x11_probe=$linux_build/tests/ui/kestrine_x11_probe
[ -x "$x11_probe" ] || x11_probe=""
bash "$root/tests/win32/end_to_end.sh" "$window_exe" \
  "$build/project/tests/win32/kestrine_window_probe.exe" "$linux_build/cli/kestrine-lint" \
  $x11_probe || failed=1
echo "Tests under Wine ran in $(seconds "$start")"

# The zip a Windows user gets: optimised, built on its own, then unpacked and run.
start=$SECONDS
zip=$(bash "$root/tools/windows-zip")
echo "Windows zip built in $(seconds "$start")"
bash "$root/tests/windows/zip_under_wine.sh" "$zip" \
  "${KESTRINE_BUILD_DIR:-$root/build}/cli/kestrine-lint" || failed=1
exit "$failed"
