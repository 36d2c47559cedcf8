#!/bin/sh
# The README's auto-roll example, run twice as a player would copy it: with
# the built game in place of ./scripts/play.sh and a fresh folder in place
# of /tmp. Both runs must end cleanly, roll dice and write the screenshot.
# Options after README go to the game (a seed, a start date), each quoted.
#   readme-example.sh GAME README [GAME-OPTION...]
set -eu
game=$1
readme=$2
shift 2
options=
for option in "$@"; do options="$options '$option'"; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The example: the indented block after the line that introduces it.
awk '/^Ten game minutes of auto-roll/ { found = 1; next }
     found && /^    / { print substr($0, 5); inside = 1; next }
     found && inside { exit }' "$readme" |
  sed "s#/tmp/#$work/#g; s#\./scripts/play\.sh#\"$game\"$options#" >"$work/example.sh"
grep -q "$game" "$work/example.sh" || { echo "no example found in $readme"; exit 1; }
for run in 1 2; do
  if ! sh -e "$work/example.sh" >"$work/run$run.log" 2>&1; then
    echo "run $run of the example failed:"
    cat "$work/run$run.log"
    exit 1
  fi
  cat "$work/run$run.log"
  # The game analytics report every roll (dice spent on rolling) and every
  # dice earned. The dice left alone say nothing of the rolls: the example is
  # not seeded, and chance cards, sets, shields and the jail may bring them
  # back to 20 or more.
  dice=$(sqlite3 "$work/autoroll/PlayerPrefs.sqlite" "SELECT value FROM prefs WHERE key = 'TotalDice'")
  [ -n "$dice" ] || { echo "run $run saved no dice"; exit 1; }
  reports="$work/autoroll/OutsideServices/GameAnalytics.jsonl"
  [ -s "$reports" ] || { echo "run $run reported nothing to the game analytics"; exit 1; }
  set -- $(awk '/"currency":"Dice"/ {
                  amount = $0; sub(/.*"amount":/, "", amount); sub(/[,}].*/, "", amount)
                  if (/"flow":"Sink"/) { left -= amount; if (/"itemType":"Rolling Dice"/) rolls++ }
                  else left += amount
                }
                END { printf "%d %d\n", rolls, left }' "$reports")
  rolls=${1:-0} reported=${2:-0}
  [ "$rolls" -gt 0 ] || { echo "run $run rolled no dice ($dice left)"; exit 1; }
  # A chance card still showing at the quit is reported but not yet granted,
  # so the saved dice may be fewer than reported, never more: more would be a
  # roll whose spent dice the quit-time save lost.
  [ "$dice" -le "$reported" ] ||
    { echo "run $run saved $dice dice, more than the $reported its rolls and rewards leave"; exit 1; }
  echo "run $run rolled $rolls times ($dice dice left)"
  [ -s "$work/board.png" ] || { echo "run $run wrote no screenshot"; exit 1; }
  rm -f "$work/board.png"
done
echo "the example ran twice"
