# Every target built with clang as well, warnings as errors: the core, the window
# program, kestrine-lint, the tests and the benchmarks. The tests run in the g++
# build; here only the compiler's word counts, so nothing is optimised.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRINE_BUILD_DIR:-$root/build}-clang
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DKESTRINE_WERROR=ON \
  -DKESTRINE_BUILD_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 >/dev/null
cmake --build "$build" --parallel 2
