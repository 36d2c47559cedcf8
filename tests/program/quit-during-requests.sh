#!/bin/bash
# Quits the game while its first online requests (login, profile, server
# clock, the analytics hub's negotiation and socket) are still in flight:
# RUNS starts against one local backend, four at a time, each quitting at a
# different moment of its first three seconds. Every start must end with
# status 0 and no sanitizer report.
#   quit-during-requests.sh GAME BACKEND RUNS
set -u
game=$1
backend=$2
runs=$3
work=$(mktemp -d)
trap 'kill "$backend_pid" 2>/dev/null; wait "$backend_pid" 2>/dev/null; rm -rf "$work"' EXIT
export GAME_TOURNAMENT_SIGNING_KEY=TestSigningKey0123456789abcdefgh
"$backend" --port 0 --data "$work/backend" >"$work/backend.log" 2>&1 &
backend_pid=$!
# Both addresses, given a busy machine up to a minute to start the backend.
url=""
analytics=""
for _ in $(seq 1200); do
  url=$(sed -n 's/^local-backend: serving \(http[^ ]*\).*/\1/p' "$work/backend.log")
  analytics=$(sed -n 's/^local-backend: analytics at \(http[^ ]*\).*/\1/p' "$work/backend.log")
  [ -n "$url" ] && [ -n "$analytics" ] && break
  kill -0 "$backend_pid" 2>/dev/null || break
  sleep 0.05
done
[ -n "$url" ] && [ -n "$analytics" ] || { echo "FAIL: the local backend did not start"; cat "$work/backend.log"; exit 1; }

start() {
  local i=$1 dir="$work/run$1"
  mkdir -p "$dir"
  printf '{"internetProbeUrls": ["%s/health"], "analyticsProbeUrls": ["%s/health", "%s/health", "%s/health", "%s/health"]}\n' \
    "$url" "$url" "$url" "$url" "$url" >"$dir/settings.json"
  # 0.2 s to 3.08 s: before, during and after the login and the hub's start.
  local quit
  quit=$(awk -v i="$i" 'BEGIN { printf "%.2f", 0.2 + (i % 25) * 0.12 }')
  "$game" --headless --quit-after "$quit" --data-dir "$dir" --server-url "$url" \
    --analytics-url "$analytics" >"$dir/log" 2>&1
  echo $? >"$dir/status"
}

pids=()
for i in $(seq "$runs"); do
  start "$i" &
  pids+=($!)
  if [ ${#pids[@]} -ge 4 ]; then
    wait "${pids[@]}"
    pids=()
  fi
done
[ ${#pids[@]} -gt 0 ] && wait "${pids[@]}"

failed=0
for i in $(seq "$runs"); do
  dir="$work/run$i"
  if [ "$(cat "$dir/status" 2>/dev/null)" != 0 ] ||
    grep -qE 'AddressSanitizer|LeakSanitizer|runtime error' "$dir/log"; then
    failed=$((failed + 1))
    echo "start $i ended badly (status $(cat "$dir/status" 2>/dev/null)):"
    tail -n 60 "$dir/log"
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "FAIL: $failed of $runs starts did not quit cleanly"
  exit 1
fi
echo "PASS: $runs quits during requests in flight"
