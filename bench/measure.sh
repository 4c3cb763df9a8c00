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
