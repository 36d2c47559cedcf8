#!/usr/bin/env bash
# The CPU the game's window takes on an idle board, as a share of one core.
# Starts the optimised build in a fresh data folder whose tutorials are seen
# (a fresh player would be taken into the city's first tutorial instead of
# staying on the board), waits for the board, then reads the process's CPU time from /proc over the measured span.
#
#   cmake --preset release && cmake --build --preset release -j 4
#   xvfb-run -a -s "-screen 0 1920x1080x24" bench/idle-cpu.sh [SECONDS]
#
# GAME=/path/to/boardgame measures another build (a baseline) the same way.
set -euo pipefail
cd "$(dirname "$0")/.."
span=${1:-10}
game=${GAME:-build/release/app/boardgame}
[ -x "$game" ] || { echo "build the release preset first: $game is missing" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
sqlite3 "$data/PlayerPrefs.sqlite" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);
  INSERT INTO prefs VALUES ('isSeenTrailer','int',1), ('IsSeeSignUpOnSplash','int',1),
    ('seeIntroTutorial','int',1), ('SeeShutdownTutorial','int',1), ('seeLevelupTutorial','int',1),
    ('SeeAlbumTutorial','int',1), ('SeeFinishTotalDiceTutorial','int',1), ('SeeGameMultiplierTutorial','int',1);"
"$game" --data-dir "$data" >"$data/log.txt" 2>&1 &
pid=$!
sleep 3
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu)
sleep "$span"
after=$(cpu)
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$span" \
  'BEGIN { printf "idle board: %.1f %% of a core over %d s\n", 100 * t / hz / s, s }'
