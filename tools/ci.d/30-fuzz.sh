# Builds the fuzz targets with clang and runs each for a bounded time, starting
# from its committed seed corpus. Any finding (a crash, a sanitizer report, a
# broken rule, a hang, too much memory) fails the stage; the input that caused
# it is kept in the work folder printed below.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRINE_BUILD_DIR:-$root/build}-fuzz
seconds=${KESTRINE_FUZZ_SECONDS:-25}
# The sanitizers' ignore lists are named by absolute paths in the flags: ccache
# hashes the lists' contents in their stead, so that a clone in another folder
# finds the objects again and a changed list still compiles anew.
export CCACHE_IGNOREOPTIONS="-fsanitize-ignorelist=* -fsanitize-coverage-ignorelist=*"
export CCACHE_EXTRAFILES="$root/fuzz/sanitizer_ignorelist.txt:$root/fuzz/coverage_ignorelist.txt"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DKESTRINE_WERROR=ON \
  -DKESTRINE_BUILD_WINDOW=OFF -DKESTRINE_BUILD_TESTS=OFF -DKESTRINE_BUILD_FUZZERS=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel 2

# New inputs go to a scratch folder, never into the committed corpus.
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrine-fuzz.XXXXXX")
echo "fuzz work folder: $work"
# lint_fast searches (one check per input); lint cross-checks every format on
# each input, slowly. Both start from the command line's seed corpus.
for target in reader check_run lint_fast lint settings lsp; do
  # The command-line program's target exists only when that program is built.
  [ -x "$build/fuzz/${target}_fuzzer" ] || continue
  mkdir -p "$work/$target"
  dictionary=()
  [ -f "$build/fuzz/$target.dict" ] && dictionary=("-dict=$build/fuzz/$target.dict")
  echo "--- ${target}_fuzzer for ${seconds}s"
  "$build/fuzz/${target}_fuzzer" "${dictionary[@]}" -max_total_time="$seconds" \
    -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$target-" "$work/$target" "$root/fuzz/corpus/${target%_fast}" \
    >"$work/$target.log" 2>&1 || {
    tail -n 60 "$work/$target.log"
    echo "${target}_fuzzer found a fault; its input is in $work"
    exit 1
  }
  grep -E '^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' "$work/$target.log"
done
rm -rf "$work"
