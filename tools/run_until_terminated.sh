#!/usr/bin/env bash
# Starts a program, sends it SIGTERM once it is up, and passes only when the program
# ends by itself with exit code 0 within a bounded time.
# Usage: run_until_terminated.sh PROGRAM [ARGUMENT...]
set -u

start_seconds=30  # until the program has its signal handler
end_seconds=15    # at least this long from SIGTERM to the time bound

program=$1
shift

# timeout bounds the whole run, also when the program ignores SIGTERM.
timeout -s KILL $((start_seconds + 1 + end_seconds)) "$program" "$@" &
runner=$!

fail() {
  echo "FAIL: $(basename "$program"): $*" >&2
  kill -KILL "$runner" 2>/dev/null
  wait "$runner" 2>/dev/null
  exit 1
}

# Up = the program itself (not timeout's child before exec) catches SIGTERM (bit 15
# of SigCgt); a signal sent earlier would kill it instead of asking it to end.
program_path=$(readlink -f "$program")
catches_sigterm() {
  local mask
  [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$program_path" ] || return 1
  mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}

pid=""
for (( tick = 0; tick < start_seconds * 10; tick++ )); do
  kill -0 "$runner" 2>/dev/null || break
  [ -z "$pid" ] && pid=$(pgrep -P "$runner" | head -n 1)
  if [ -n "$pid" ] && catches_sigterm "$pid"; then
    break
  fi
  sleep 0.1
done

if ! kill -0 "$runner" 2>/dev/null; then
  wait "$runner"
  fail "ended before it was signalled (exit code $?)"
fi
[ -n "$pid" ] && catches_sigterm "$pid" || fail "not up after ${start_seconds} s"

sleep 1  # let the event loop run and the windows show
kill -0 "$pid" 2>/dev/null || fail "ended before it was signalled"
kill -TERM "$pid"

wait "$runner"
status=$?
[ "$status" -eq 0 ] || fail "exit code $status after SIGTERM (137: killed by the time bound)"
echo "$(basename "$program") ended cleanly on SIGTERM"
