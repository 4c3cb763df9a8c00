#!/usr/bin/env bash
# The README's round "Keeping a translation up to date", run as a user runs
# it: every command of its blocks, in an empty folder of its own, prints
# exactly what the README shows. The examples are where the package installs
# them; here that folder is the clone's examples/.
# Usage: update_round_test.sh SOURCE_DIR KESTRINE_LINT
set -uo pipefail
root=$1
lint=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrine-round.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/round"
ln -s "$lint" "$work/bin/kestrine-lint"

# The section's blocks: commands ("$ ...") and the output each shows.
section=$(sed -n '/^### Keeping a translation up to date/,/^With the pre-commit framework/p' \
  "$root/README.md")
failed=0
commands=0
expected=""
command=""
run_command() {
  [ -n "$command" ] || return 0
  commands=$((commands + 1))
  actual=$(cd "$work/round" &&
    PATH="$work/bin:$PATH" bash -c "${command//\/usr\/share\/doc\/kestrine-check\/examples/$root/examples}" 2>&1)
  if [ "$actual" != "$expected" ]; then
    echo "FAIL: $command"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | head -20
    failed=1
  fi
}
in_block=0
while IFS= read -r line; do
  if [ "$line" = '```' ]; then
    if [ $in_block -eq 1 ]; then
      run_command
      command=""
      in_block=0
    else
      in_block=1
    fi
    continue
  fi
  [ $in_block -eq 1 ] || continue
  if [[ $line == '$ '* ]]; then
    run_command
    command=${line#'$ '}
    expected=""
  else
    expected+=${expected:+$'\n'}$line
  fi
done <<<"$section"
echo "the README's round: $commands commands"
[ "$commands" -ge 8 ] || { echo "FAIL: the round was not found"; failed=1; }
exit $failed
