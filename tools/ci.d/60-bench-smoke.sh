# The benchmarks build and run, once each on tiny files: a smoke test only.
# Nothing is timed against a limit here; the figures come from bench/run-all.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRINE_BUILD_DIR:-$root/build}
"$root/tools/build" -DKESTRINE_BUILD_BENCHMARKS=ON
export KESTRINE_BENCH_BUILD=$build KESTRINE_CORPUS_DIR=$build/corpus-smoke
mkdir -p "$KESTRINE_CORPUS_DIR"
"$build/bench/kestrine-core-bench" --benchmark_filter='/bytes:20000/' --benchmark_min_time=0 \
  >/dev/null
"$root/bench/compare" --repeat=1 --size=20K --small=20K >/dev/null
"$root/bench/window-compare" --repeat=1 --size=20K >/dev/null
"$root/bench/startup-compare" --repeat=1 >/dev/null
"$root/bench/lsp-compare" --repeat=1 >/dev/null
echo "benchmarks built and ran once each"
