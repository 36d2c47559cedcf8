#!/bin/sh
# SIGTERM ends a headless game as a quit does: the quit-time save runs and
# the program exits with status 0.
#   quit-signal.sh GAME
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$game" --headless --quit-after 120 --data-dir "$work/data" >"$work/log" 2>&1 &
pid=$!
# Wait for the board to be up (at most 60 s on a loaded machine).
i=0
until grep -q "The game is saved in" "$work/log" && [ -f "$work/data/PlayerPrefs.sqlite" ]; do
  i=$((i + 1))
  [ $i -gt 600 ] && { echo "the game did not start"; cat "$work/log"; kill -9 $pid; exit 1; }
  sleep 0.1
done
sleep 1
kill -TERM $pid
wait $pid
status=$?
cat "$work/log"
[ $status -eq 0 ] || { echo "exit status $status after SIGTERM"; exit 1; }
grep -q "Save data - OnApplicationQuit" "$work/log" || { echo "no quit-time save"; exit 1; }
echo "SIGTERM saved and quit"
