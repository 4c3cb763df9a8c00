# The core, the command-line program and their tests, built with AddressSanitizer
# and UndefinedBehaviorSanitizer in a build directory of their own; any report
# fails the test that caused it. The window is left out: it adds nothing here.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRINE_BUILD_DIR:-$root/build}-asan
# -O1 with line tables only: quick to build, and enough for readable reports.
cmake -S "$root" -B "$build" -G Ninja -DKESTRINE_WERROR=ON -DKESTRINE_BUILD_WINDOW=OFF \
  -DKESTRINE_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build "$build" --parallel 2
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --timeout 300 -j2
