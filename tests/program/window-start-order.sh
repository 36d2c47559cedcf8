#!/bin/sh
# A window's start draws its first frame before it reaches the desktop's
# session bus (reaching one may start a bus by forking the program, which
# would hold the first frame back); notifications still find the bus then.
#   window-start-order.sh GAME
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A bus address that leads nowhere: the notifier's attempt fails at once and logs it.
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus SDL_VIDEODRIVER=offscreen \
  "$game" --verbose --quit-after 120 --data-dir "$work/data" >"$work/log" 2>&1 &
pid=$!
i=0
until grep -q "No desktop notification service" "$work/log"; do
  i=$((i + 1))
  [ $i -gt 600 ] && { echo "FAIL: the notifier never reached the bus"; cat "$work/log"; kill -9 $pid; exit 1; }
  sleep 0.1
done
kill -TERM $pid
wait $pid
frame=$(grep -n "first frame at" "$work/log" | head -1 | cut -d: -f1)
bus=$(grep -n "No desktop notification service" "$work/log" | head -1 | cut -d: -f1)
[ -n "$frame" ] || { echo "FAIL: no first frame"; cat "$work/log"; exit 1; }
[ "$frame" -lt "$bus" ] || { echo "FAIL: the bus was reached before the first frame"; cat "$work/log"; exit 1; }
echo "PASS: the first frame (log line $frame) came before the bus was reached (line $bus)"
