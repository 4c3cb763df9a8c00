#!/usr/bin/env bash
# Runs a command with a pseudo-terminal for its console (script(1)), 1000
# columns wide so that nothing wraps. Prints what the terminal showed, without
# its escape sequences and CRs, and ends with the command's exit status.
# Usage: run_on_console.sh COMMAND [ARGUMENT...]
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command="stty cols 1000 rows 50; exec"
for argument in "$@"; do
  command+=" '${argument//\'/\'\\\'\'}'"
done
echo "$command" >"$work/command.sh"
timeout 120 script -qec "sh '$work/command.sh'" /dev/null </dev/null >"$work/shown"
status=$?
sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/\r//g' "$work/shown"
exit "$status"
