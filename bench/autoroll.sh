#!/usr/bin/env bash
# The whole game at speed: the README's ten game minutes of auto-roll with
# its raid taps, headless in virtual time, each run from a fresh saved state.
# Prints the median wall time of RUNS runs and how many times real time that
# is; with --profile, also the top functions of one more run (perf).
#
#   cmake --preset release && cmake --build --preset release -j 4
#   bench/autoroll.sh [RUNS] [--profile]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
profile=${2:-}
game=build/release/app/boardgame
[ -x "$game" ] || { echo "build the release preset first: $game is missing" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The README's input script: hold the roll button, then tap through the raids.
( printf '0.5 down 540 1650\n1.5 up 540 1650\n'; t=30
  while [ $t -lt 6000 ]; do
    for name in $(seq -f HeistBox%g 0 11) HeistCollectBtn $(seq -f ShutdownTarget%g 0 4) ShutdownCollectBtn; do
      echo "$((t / 10)).$((t % 10)) tap $name"; t=$((t + 7))
    done
  done ) >"$work/hold-roll.txt"

fresh() {
  rm -rf "$work/autoroll" && mkdir -p "$work/autoroll"
  sqlite3 "$work/autoroll/PlayerPrefs.sqlite" "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);
    INSERT OR REPLACE INTO prefs VALUES ('AutoRollActive','int',1);"
}
args=(--headless --virtual-time --quit-after 600 --data-dir "$work/autoroll"
      --input-script "$work/hold-roll.txt")

: >"$work/times"
for run in $(seq "$runs"); do
  fresh
  start=$(date +%s%N)
  "$game" "${args[@]}" >"$work/log" 2>&1
  end=$(date +%s%N)
  dice=$(sqlite3 "$work/autoroll/PlayerPrefs.sqlite" "SELECT value FROM prefs WHERE key = 'TotalDice'")
  echo "run $run: $(( (end - start) / 1000000 )) ms, $(grep -c 'tap' "$work/log" || true) tap lines, $dice dice left"
  echo $(( (end - start) / 1000000 )) >>"$work/times"
done
# The same start and quit with no game time between: what the process pays
# whatever it plays (loading, the scene's build, the quit-time save).
: >"$work/bare-times"
for run in $(seq "$runs"); do
  fresh
  start=$(date +%s%N)
  "$game" --headless --virtual-time --quit-after 0 --data-dir "$work/autoroll" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 )) >>"$work/bare-times"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
m=$(median "$work/times")
s=$(median "$work/bare-times")
awk -v m="$m" -v s="$s" -v n="$runs" 'BEGIN {
  printf "ten game minutes: median %d ms of %d runs, %.0f times real time\n", m, n, 600000 / m
  printf "start and quit alone: median %d ms; the ten minutes of play: %d ms, %.0f times real time\n",
         s, m - s, (m > s ? 600000 / (m - s) : 0) }'

if [ "$profile" = --profile ]; then
  fresh
  perf record -F 2000 -g -o "$work/perf.data" -- "$game" "${args[@]}" >/dev/null 2>&1
  perf report -i "$work/perf.data" --no-children --percent-limit 1.5 --stdio -g none 2>/dev/null |
    grep -v '^#' | grep -v '^$' | head -25
fi
