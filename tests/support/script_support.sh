# What the test and tool scripts share, sourced after `set -uo pipefail`:
# counted checks, a scratch folder that goes away together with the processes
# the script started, and a private X server.

passed=0
failed=0
# check NAME COMMAND...: runs the command and counts it; a failure is named.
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

# The scratch folder; every process id added to pids is ended on exit.
work=$(mktemp -d)
pids=()
remove_scratch() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap remove_scratch EXIT

# start_private_xvfb [SCREEN]: an X server on a display it picks for itself
# (SCREEN as WIDTHxHEIGHTxDEPTH, 1280x800x24 by default), exported as DISPLAY.
# Returns 1, with the reason in xvfb_failure, when none starts within 10 s.
start_private_xvfb() {
  local screen=${1:-1280x800x24}
  xvfb_failure=""
  if ! command -v Xvfb >/dev/null; then
    xvfb_failure="Xvfb is not installed (tools/install-deps installs it)"
    return 1
  fi
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  local server=$!
  pids+=("$server")
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    xvfb_failure="Xvfb did not start: $(tail -3 "$work/xvfb.log")"
    return 1
  fi
  export DISPLAY=":$(head -1 "$work/display")"
  unset WAYLAND_DISPLAY
}

# start_map_watcher X11_PROBE: the probe writes every top-level window that is
# mapped from now on, with its name, to $work/maps. Returns 1, with what the
# probe said in $work/map_watcher.log, when it is not ready within 10 s.
start_map_watcher() {
  "$1" watch-maps >"$work/maps" 2>"$work/map_watcher.log" &
  pids+=($!)
  for _ in $(seq 100); do
    grep -q '^ready' "$work/maps" && return 0
    sleep 0.1
  done
  return 1
}

# wait_for_exit PID SECONDS: waits, at most SECONDS, for a process this script
# started to end; its exit status goes to $status, or "still running after
# SECONDS s" when it had to be ended.
wait_for_exit() {
  local pid=$1 rounds=$(($2 * 20))  # of 0.05 s
  for _ in $(seq "$rounds"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    status="still running after $2 s"
    return
  fi
  wait "$pid"
  status=$?
}

# write_beyond_shift_jis FILE: a language file with characters Shift-JIS
# lacks, each of which Windows turns into "?" or its best fit: some in texts,
# and look-alikes of "=" and ";" where they would change a line's verdict.
write_beyond_shift_jis() {
  printf '%s\r\n' \
    'Author=日本語 ü € ™ ß — 〜 ㌟' \
    "Target=no-break$(printf '\302\240')space" \
    'CS_Cancel⁼x' \
    'Target﹦x' \
    'CS_Ok₌y' \
    "$(printf '\315\276')not a comment=1" \
    '﹔not a comment either=2' \
    'Nope=1' >"$1"
}
