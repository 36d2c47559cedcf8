#!/usr/bin/env bash
# The whole game at speed: the README's ten game minutes of auto-roll (its
# saved state: auto-roll unlocked, the Red set with its hotels, the tutorials
# seen; its script tapping through the raids, the level-up, the card, the
# jail and the wheel), headless in virtual time, each run from a fresh saved
# state. Prints the median wall time and CPU time of RUNS runs and how many
# times real time that is; with --against GAME, runs that program too,
# alternating with this one, so a loaded machine weighs on both alike; with
# --profile, also the top functions of one more run (perf).
#
#   cmake --preset release && cmake --build build/release -j 4 --target boardgame
#   bench/autoroll.sh [RUNS] [--profile] [--against OTHER/boardgame]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
profile=
games=(build/release/app/boardgame)
while [ $# -gt 0 ]; do
  case $1 in
    --profile) profile=1 ;;
    --against) games+=("$2"); shift ;;
    *) runs=$1 ;;
  esac
  shift
done
for game in "${games[@]}"; do
  [ -x "$game" ] || { echo "build the release preset first: $game is missing" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The README's input script: hold the roll button, then tap through the raids.
( printf '5.5 down 540 1650\n6.5 up 540 1650\n'; t=80
  while [ $t -lt 6050 ]; do
    for name in $(seq -f HeistBox%g 0 11) HeistCollectBtn $(seq -f ShutdownTarget%g 0 4) ShutdownCollectBtn \
        ClaimButtonShowItemButton ChanceCardBtn JailRollBtn ColorWheelSpinBtn collectBtn; do
      echo "$((t / 10)).$((t % 10)) tap $name"; t=$((t + 7))
    done
  done ) >"$work/hold-roll.txt"
seconds=605

fresh() {
  rm -rf "$work/autoroll" && mkdir -p "$work/autoroll"
  sqlite3 "$work/autoroll/PlayerPrefs.sqlite" "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);
    INSERT OR IGNORE INTO prefs VALUES ('isSeenTrailer','int',1), ('IsSeeSignUpOnSplash','int',1);
    INSERT OR REPLACE INTO prefs VALUES ('AutoRollActive','int',1),
      ('LevelRed0','int',5), ('LevelRed1','int',5), ('LevelRed2','int',5);
    INSERT OR IGNORE INTO prefs VALUES ('seeIntroTutorial','int',1), ('SeeShutdownTutorial','int',1), ('seeLevelupTutorial','int',1),
      ('SeeAlbumTutorial','int',1), ('SeeFinishTotalDiceTutorial','int',1), ('SeeGameMultiplierTutorial','int',1);"
}

# One run: wall and CPU milliseconds appended to the game's lists.
run() {
  local index=$1 quit=$2 list=$3
  fresh
  /usr/bin/time -o "$work/time" -f "%e %U %S" "${games[$index]}" --headless --virtual-time \
    --quit-after "$quit" --data-dir "$work/autoroll" --input-script "$work/hold-roll.txt" \
    >"$work/log" 2>&1
  awk '{ printf "%d\n", $1 * 1000 }' "$work/time" >>"$work/$list-wall-$index"
  awk '{ printf "%d\n", ($2 + $3) * 1000 }' "$work/time" >>"$work/$list-cpu-$index"
}

for run in $(seq "$runs"); do
  for index in "${!games[@]}"; do
    run "$index" "$seconds" play
    echo "run $run, ${games[$index]}: $(tail -1 "$work/play-wall-$index") ms"
    # The same start and quit with no game time between: what the process
    # pays whatever it plays (loading, the first scene, the quit-time save).
    run "$index" 0 bare
  done
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
uptime
for index in "${!games[@]}"; do
  m=$(median "$work/play-wall-$index")
  c=$(median "$work/play-cpu-$index")
  s=$(median "$work/bare-wall-$index")
  awk -v g="${games[$index]}" -v m="$m" -v c="$c" -v s="$s" -v n="$runs" -v t="$seconds" 'BEGIN {
    printf "%s: ten game minutes (%d s): median %d ms of %d runs, %.0f times real time; CPU %d ms\n",
           g, t, m, n, t * 1000 / m, c
    printf "  start and quit alone: median %d ms; the play: %d ms, %.0f times real time\n",
           s, m - s, (m > s ? t * 1000 / (m - s) : 0) }'
done

if [ -n "$profile" ]; then
  fresh
  perf record -F 2000 -g -o "$work/perf.data" -- "${games[0]}" --headless --virtual-time \
    --quit-after "$seconds" --data-dir "$work/autoroll" --input-script "$work/hold-roll.txt" \
    >/dev/null 2>&1
  perf report -i "$work/perf.data" --no-children --percent-limit 1.5 --stdio -g none 2>/dev/null |
    grep -v '^#' | grep -v '^$' | head -25
fi
