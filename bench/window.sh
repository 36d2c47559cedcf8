#!/usr/bin/env bash
# The game's window beside a bare SDL program that opens the same window:
# start to first frame, peak memory and the time from a quit (SIGTERM, which
# SDL turns into the window's quit event) to the process gone. Medians of
# RUNS starts each, both programs measured in the same run.
#
# BASE names another build of the game (an earlier one) measured in the same
# run, as its own row.
#
#   cmake --preset release && cmake --build --preset release -j 4
#   xvfb-run -a -s "-screen 0 1920x1080x24" bench/window.sh [RUNS]
#   BASE=../main/build/release/app/boardgame xvfb-run ... bench/window.sh 5
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
game=build/release/app/boardgame
bare=build/release/bench/bare_window
base=${BASE:-}
for p in "$game" "$bare" ${base:+"$base"}; do
  [ -x "$p" ] || { echo "build the release preset first: $p is missing" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now_ms() { date +%s%3N; }

# One start: prints "<ms to first frame> <peak KB> <ms from quit to exit>".
measure() {
  local log=$work/log.txt start first pid peak quit gone
  : >"$log"
  start=$(now_ms)
  "$@" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    first=$(sed -n 's/.*first frame at \([0-9]*\).*/\1/p' "$log" | head -1)
    [ -n "$first" ] && break
    sleep 0.05
  done
  [ -n "$first" ] || { echo "no first frame from $1" >&2; cat "$log" >&2; kill -9 $pid; exit 1; }
  sleep 2  # the board settles
  peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
  quit=$(now_ms)
  kill -TERM $pid
  while kill -0 $pid 2>/dev/null; do sleep 0.001; done
  gone=$(now_ms)
  wait $pid 2>/dev/null || true
  echo "$((first - start)) $peak $((gone - quit))"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The game is measured on a saved game, as a player starts it: one start
# first writes every document, which later quits need not write again.
measure "$game" --verbose --data-dir "$work/data" >/dev/null
[ -n "$base" ] && measure "$base" --verbose --data-dir "$work/base-data" >/dev/null
names="bare game${base:+ base}"
for name in $names; do : >"$work/$name.txt"; done
# Taken in turns, so a change in the machine's load falls on every program.
for run in $(seq "$runs"); do
  for name in $names; do
    case $name in
      bare) measure "$bare" >>"$work/$name.txt" ;;
      game) measure "$game" --verbose --data-dir "$work/data" >>"$work/$name.txt" ;;
      base) measure "$base" --verbose --data-dir "$work/base-data" >>"$work/$name.txt" ;;
    esac
  done
done

row() {
  local f=$work/$1.txt
  printf "%-6s %8s ms %8s MB %8s ms\n" "$1" \
    "$(cut -d' ' -f1 "$f" | median)" \
    "$(cut -d' ' -f2 "$f" | median | awk '{ printf "%.0f", $1 / 1024 }')" \
    "$(cut -d' ' -f3 "$f" | median)"
}
echo "medians of $runs starts:   first frame    peak memory    quit to exit"
for name in $names; do row "$name"; done
