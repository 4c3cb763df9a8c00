# Shared by the comparison scripts (sourced, not run): where things are, and
# medians. Every script times its cases taking turns, so that load from other
# work on the machine falls on all of them alike, and reports medians and ratios.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KESTRINE_BENCH_BUILD:-$root/build-bench}
corpus_dir=${KESTRINE_CORPUS_DIR:-$build/corpus}

# The corpus file of that size, written first when missing.
corpus_file() {
  local file=$corpus_dir/messages.$1
  mkdir -p "$corpus_dir"
  [ -f "$file" ] || "$root/bench/make-corpus" "$1" "$file"
  echo "$file"
}

# median FILE COLUMN: the median of that column of numbers.
median() {
  cut -d' ' -f"$2" "$1" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ratio A B: A / B with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# verdict CONDITION: "met" or "MISSED" for an awk condition such as "1.8 <= 2".
verdict() { awk "BEGIN { print ($1) ? \"met\" : \"MISSED\" }"; }

kib_to_mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

machine_line() {
  echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')," \
    "$(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo);" \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

require() {
  if [ ! -x "$1" ]; then
    echo "$(basename "$0"): $1 is missing; build it first (bench/run-all does)" >&2
    exit 1
  fi
}

# run NAME COMMAND...: one run; appends "WALL CPU PEAK_KIB" to $scratch/NAME, with
# wall-clock and CPU (user + system) seconds from bash's own timer (the CPU
# time is the steadier figure while other work shares the machine) and the
# peak resident memory from /usr/bin/time -v.
run() {
  local name=$1
  shift
  local status=0 TIMEFORMAT='%3R %3U %3S'
  { time /usr/bin/time -v -o "$scratch/time" "$@" >/dev/null 2>"$scratch/err"; } \
    2>"$scratch/timer" || status=$?
  # kestrine-lint exits 1 when it has findings to report, as it has here.
  if [ "$status" -gt 1 ] || { [ "$status" -eq 1 ] && [[ $name != lint* ]]; }; then
    echo "$(basename "$0"): $name failed (exit $status):" >&2
    cat "$scratch/err" >&2
    exit 1
  fi
  local peak
  peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$scratch/time")
  awk -v peak="$peak" '{ printf "%.3f %.3f %s\n", $1, $2 + $3, peak }' "$scratch/timer" >>"$scratch/$name"
}
