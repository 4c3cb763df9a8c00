# The core and kestrine-lint cross-built for Windows with MinGW-w64 (the window
# program needs a Windows Qt, which Debian does not ship), and every test that
# was built run under Wine as on a Japanese system, code page 932. The seams'
# behaviour is the system's, not the optimiser's: nothing is optimised. Then the
# Windows zip, built optimised, unpacked and run.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRINE_BUILD_DIR:-$root/build}-windows
wine_run=(sh "$root/cmake/wine-run.sh")
export WINEPREFIX="$build/wine-prefix"
stop_wine() { WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT

seconds() { echo "$((SECONDS - $1))s"; }

start=$SECONDS
cmake -D PREFIX="$build/deps" -P "$root/cmake/WindowsDeps.cmake"
echo "Windows libraries ready in $(seconds "$start")"

# Wine makes its prefix on its first start; do it once here, not inside a test.
start=$SECONDS
"${wine_run[@]}" wineboot --init >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log"; exit 1; }
echo "Wine prefix ready in $(seconds "$start")"

start=$SECONDS
cmake -S "$root" -B "$build/project" -G Ninja -DKESTRINE_WERROR=ON -DKESTRINE_BUILD_WINDOW=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
  -DKESTRINE_WINDOWS_DEPS="$build/deps" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  >/dev/null
cmake --build "$build/project" --parallel 2
echo "Cross-built in $(seconds "$start")"

# Each test program runs once, whole: a Wine start per test case would cost minutes.
start=$SECONDS
failed=0
mapfile -t programs < <(find "$build/project/tests" -name '*_tests.exe' | sort)
[ ${#programs[@]} -gt 0 ] || { echo "no test programs were built"; exit 1; }
for program in "${programs[@]}"; do
  echo "--- $(basename "$program") under Wine"
  "${wine_run[@]}" "$program" --gtest_brief=1 || failed=1
done
bash "$root/tests/windows/lint_under_wine.sh" "$build/project/cli/kestrine-lint.exe" \
  "${KESTRINE_BUILD_DIR:-$root/build}/cli/kestrine-lint" || failed=1
echo "Tests under Wine ran in $(seconds "$start")"

# The zip a Windows user gets: optimised, built on its own, then unpacked and run.
start=$SECONDS
zip=$(bash "$root/tools/windows-zip")
echo "Windows zip built in $(seconds "$start")"
[ -f "$root/win32/CMakeLists.txt" ] || export KESTRINE_ZIP_WITHOUT_WINDOW=1
bash "$root/tests/windows/zip_under_wine.sh" "$zip" \
  "${KESTRINE_BUILD_DIR:-$root/build}/cli/kestrine-lint" || failed=1
exit "$failed"
