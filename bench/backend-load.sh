#!/usr/bin/env bash
# Load figures of the local backend beside a minimal server of the same HTTP
# library (cpp-httplib) on this machine: 200 keep-alive clients on the time
# route, a leaderboard read with 20,000 players, and the analytics hub storing
# events. All traffic goes to 127.0.0.1 and every loop is bounded.
#
#   cmake --preset release && cmake --build --preset release -j 4 --target backend_load
#   bench/backend-load.sh [SECONDS_PER_LOAD_RUN [time|leaderboard|hub]]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build/release/bench/backend_load
[ -x "$tool" ] || { echo "build the release preset first: $tool is missing" >&2; exit 2; }
ulimit -n 4096 2>/dev/null || true
exec "$tool" "${1:-5}" ${2:+"$2"}
