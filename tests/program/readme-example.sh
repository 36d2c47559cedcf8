#!/bin/sh
# The README's auto-roll example, run twice as a player would copy it: with
# the built game in place of ./scripts/play.sh and a fresh folder in place
# of /tmp. Both runs must end cleanly, roll dice and write the screenshot.
#   readme-example.sh GAME README
set -eu
game=$1
readme=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The example: the indented block after the line that introduces it.
awk '/^Ten game minutes of auto-roll/ { found = 1; next }
     found && /^    / { print substr($0, 5); inside = 1; next }
     found && inside { exit }' "$readme" |
  sed "s#/tmp/#$work/#g; s#\./scripts/play\.sh#\"$game\"#" >"$work/example.sh"
grep -q "$game" "$work/example.sh" || { echo "no example found in $readme"; exit 1; }
for run in 1 2; do
  if ! sh -e "$work/example.sh" >"$work/run$run.log" 2>&1; then
    echo "run $run of the example failed:"
    cat "$work/run$run.log"
    exit 1
  fi
  cat "$work/run$run.log"
  dice=$(sqlite3 "$work/autoroll/PlayerPrefs.sqlite" "SELECT value FROM prefs WHERE key = 'TotalDice'")
  [ -n "$dice" ] && [ "$dice" -lt 20 ] || { echo "run $run rolled no dice ($dice left)"; exit 1; }
  [ -s "$work/board.png" ] || { echo "run $run wrote no screenshot"; exit 1; }
  rm -f "$work/board.png"
done
echo "the example ran twice"
