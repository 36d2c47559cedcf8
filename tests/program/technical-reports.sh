#!/bin/bash
# A headless run of a little over a minute with taps, against the local
# backend: its analytics store must then hold the run's "TouchCount" report
# (with the taps counted) and at least one "FrameRate" report.
#   technical-reports.sh GAME BACKEND
set -u
game=$1
backend=$2
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$work"' EXIT

mkdir -p "$work/data"
"$backend" --port 0 --data "$work/backend" >"$work/backend.log" 2>&1 &
pid=$!
url=""
analytics=""
for _ in $(seq 1200); do
  url=$(sed -n 's/^local-backend: serving \(http[^ ]*\).*/\1/p' "$work/backend.log")
  analytics=$(sed -n 's/^local-backend: analytics at \(http[^ ]*\).*/\1/p' "$work/backend.log")
  [ -n "$url" ] && [ -n "$analytics" ] && break
  sleep 0.05
done
[ -n "$url" ] || { echo "FAIL: the local backend did not start"; cat "$work/backend.log"; exit 1; }
printf '{"internetProbeUrls": ["%s/health"], "analyticsProbeUrls": ["%s/health", "%s/health", "%s/health", "%s/health"]}\n' \
  "$url" "$url" "$url" "$url" "$url" >"$work/data/settings.json"
# Five presses somewhere on the screen, each held for a moment.
for t in 10 12 14 16 18; do
  printf '%s down 540 300\n%s up 540 300\n' "$t" "$t.2"
done >"$work/taps.txt"
if ! "$game" --headless --virtual-time --quit-after 75 --data-dir "$work/data" \
  --server-url "$url" --analytics-url "$analytics" --input-script "$work/taps.txt" \
  >"$work/game.log" 2>&1; then
  echo "FAIL: the game run failed"
  tail -50 "$work/game.log"
  exit 1
fi
kill $pid 2>/dev/null
wait $pid 2>/dev/null
python3 - "$work/backend/backend.db" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
rows = db.execute("SELECT name, body FROM analytics_events WHERE name IN ('TouchCount', 'FrameRate')").fetchall()
touches = [json.loads(body)["Body"] for name, body in rows if name == "TouchCount"]
frames = [json.loads(body)["Body"] for name, body in rows if name == "FrameRate"]
print("TouchCount:", touches)
print("FrameRate:", [(f["When"], f["City"], len(f["Frames"])) for f in frames])
if not touches or touches[0]["TouchesCount"] < 5:
    print("FAIL: no TouchCount report with the taps"); sys.exit(1)
if not frames or frames[0]["When"] != "FirstSeconds" or len(frames[0]["Frames"]) < 50:
    print("FAIL: no FrameRate report of the start window"); sys.exit(1)
print("PASS: the analytics store holds the technical reports")
PY
