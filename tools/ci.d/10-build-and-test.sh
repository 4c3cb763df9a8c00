# The normal build, warnings as errors, and every test of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/build" -DKESTRINE_BUILD_TESTS=ON
ctest --test-dir "${KESTRINE_BUILD_DIR:-$root/build}" --output-on-failure --timeout 300 -j2
