#!/bin/sh
# SIGTERM ends the game as a quit does: the quit-time save runs, the
# process's services write what they hold, and the program exits with
# status 0. "window" runs it in a window (SDL's offscreen driver), where the
# program leaves without tearing the window down.
#   quit-signal.sh GAME [window]
set -u
game=$1
mode=${2:-headless}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$mode" = window ]; then
  SDL_VIDEODRIVER=offscreen "$game" --verbose --quit-after 120 --data-dir "$work/data" \
    >"$work/log" 2>&1 &
else
  "$game" --headless --quit-after 120 --data-dir "$work/data" >"$work/log" 2>&1 &
fi
pid=$!
# Wait for the board to be up (at most 60 s on a loaded machine).
i=0
until grep -q "The game is saved in" "$work/log" && [ -f "$work/data/PlayerPrefs.sqlite" ]; do
  i=$((i + 1))
  [ $i -gt 600 ] && { echo "the game did not start"; cat "$work/log"; kill -9 $pid; exit 1; }
  sleep 0.1
done
if [ "$mode" = window ]; then
  i=0
  until grep -q "first frame at" "$work/log"; do
    i=$((i + 1))
    [ $i -gt 600 ] && { echo "the window showed nothing"; cat "$work/log"; kill -9 $pid; exit 1; }
    sleep 0.1
  done
fi
sleep 1
kill -TERM $pid
wait $pid
status=$?
cat "$work/log"
[ $status -eq 0 ] || { echo "exit status $status after SIGTERM"; exit 1; }
grep -q "Save data - OnApplicationQuit" "$work/log" || { echo "no quit-time save"; exit 1; }
# The store's last save, when the process's objects go, ran before the exit.
grep -q "Save data - OnDisable" "$work/log" || { echo "no save as the store went"; exit 1; }
echo "SIGTERM saved and quit"
