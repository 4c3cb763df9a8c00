#!/usr/bin/env bash
# kestrine-lint.exe under Wine, held against the Linux build of the same sources:
# the same version line, and for every example the same output in every format
# and the same exit status (Windows ends lines with CR LF on the console, so CRs
# are dropped before comparing). Standard input is read as raw bytes: the same
# panes as from the file. An unreadable file exits 2 and names the path.
# Usage: lint_under_wine.sh WINDOWS_LINT [LINUX_LINT]
# Without a Linux kestrine-lint only the Windows-side checks run.
set -uo pipefail
windows_lint=$(realpath "$1")
linux_lint=${2:-}
[ -n "$linux_lint" ] && [ -x "$linux_lint" ] && linux_lint=$(realpath "$linux_lint")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
wine_run=(sh "$root/cmake/wine-run.sh" "$windows_lint")

passed=0
failed=0
check() {
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
  fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a program, keeping its output without CRs and its exit status.
run() {
  local out=$1
  shift
  "$@" 2>"$out.err" | tr -d '\r' >"$out"
  echo "${PIPESTATUS[0]}" >"$out.status"
}
same_run() { cmp -s "$1" "$2" && cmp -s "$1.status" "$2.status"; }

run "$work/version.win" "${wine_run[@]}" --version
check "the version line names the program" grep -q '^kestrine-lint [0-9.]* (' "$work/version.win"

cd "$root/examples" || exit 1
for example in messages.*; do
  run "$work/panes.file" "${wine_run[@]}" --format=panes "$example"
  run "$work/panes.stdin" "${wine_run[@]}" --format=panes - <"$example"
  check "$example: standard input gives the panes of the file" \
    same_run "$work/panes.file" "$work/panes.stdin"
done

cd "$work" || exit 1
run "$work/absent" "${wine_run[@]}" messages.absent
check "an unreadable file exits 2" grep -qx 2 "$work/absent.status"
check "an unreadable file is named" grep -q 'messages.absent' "$work/absent.err"

if [ -n "$linux_lint" ] && [ -x "$linux_lint" ]; then
  run "$work/version.linux" "$linux_lint" --version
  check "the same version line as on Linux" same_run "$work/version.win" "$work/version.linux"
  cd "$root/examples" || exit 1
  for example in messages.*; do
    for format in text panes json; do
      run "$work/$format.win" "${wine_run[@]}" --no-color --format="$format" "$example"
      run "$work/$format.linux" "$linux_lint" --no-color --format="$format" "$example"
      check "$example --format=$format: the same output and status as on Linux" \
        same_run "$work/$format.win" "$work/$format.linux"
    done
  done
else
  echo "No Linux kestrine-lint to compare with: the comparison is left out"
fi

echo "kestrine-lint under Wine: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
