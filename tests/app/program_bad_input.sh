#!/bin/sh
# The game program under bad input, as a player or a script would start it.
# usage: program_bad_input.sh CASE BOARDGAME ASSET_DIR WORK_DIR
#   quit-after   a --quit-after or input-script time that is no finite number
#                is refused at once with exit status 2
#   broken-start a broken configuration ends the start with exit status 1
#   read-only    a read-only data folder plays, says once that progress
#                cannot be saved (and no error twice) and leaves every saved
#                file as it was
# Prints "PASS" when the case holds, else what went wrong.
set -u
case_name=$1
game=$2
assets=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAIL: $*"
  exit 1
}

case "$case_name" in
quit-after)
  for value in nan inf -inf -1 5x; do
    timeout 60 "$game" --headless --virtual-time --quit-after "$value" --data-dir "$work/data" \
      2>"$work/err"
    status=$?
    [ "$status" -eq 2 ] || fail "--quit-after $value: exit status $status"
    grep -q -- "--quit-after needs a finite number of seconds" "$work/err" ||
      fail "--quit-after $value: $(cat "$work/err")"
  done
  printf 'inf down 540 1650\n' >"$work/script.txt"
  timeout 60 "$game" --headless --virtual-time --quit-after 5 --data-dir "$work/data" \
    --input-script "$work/script.txt" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "input-script time inf: exit status $status"
  grep -q "line 1: bad time 'inf'" "$work/err" || fail "input-script time inf: $(cat "$work/err")"
  ;;
broken-start)
  cp -r "$assets" "$work/assets"
  printf '{"multiplierState": 3}' >"$work/assets/config/gameMultiplierDataSO.json"
  GAME_ASSET_DIR="$work/assets" timeout 120 "$game" --headless --virtual-time --quit-after 5 \
    --data-dir "$work/data" 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] || fail "broken configuration: exit status $status"
  grep -q "error: the game cannot start" "$work/err" ||
    fail "broken configuration: $(cat "$work/err")"
  grep -q "gameMultiplierDataSO.json" "$work/err" || fail "the broken file is not named"
  ;;
read-only)
  data="$work/data"
  timeout 120 "$game" --headless --virtual-time --quit-after 5 --data-dir "$data" 2>"$work/first" ||
    fail "the first start failed: $(cat "$work/first")"
  (cd "$data" && find . -type f | sort | xargs sha256sum) >"$work/before"
  [ -s "$work/before" ] || fail "the first start saved nothing"
  chmod -R a-w "$data"
  # Permissions do not bind the superuser: play as nobody then.
  as=""
  if [ "$(id -u)" -eq 0 ]; then
    chmod -R a+rX "$work"
    as="setpriv --reuid=65534 --regid=65534 --clear-groups"
  fi
  # Two save cycles and the save on quitting.
  $as timeout 120 "$game" --headless --virtual-time --quit-after 130 --data-dir "$data" \
    2>"$work/err"
  status=$?
  chmod -R u+w "$data"
  [ "$status" -eq 0 ] || fail "read-only folder: exit status $status: $(cat "$work/err")"
  told=$(grep -c "Progress cannot be saved" "$work/err")
  [ "$told" -eq 1 ] || fail "said $told times that progress cannot be saved: $(cat "$work/err")"
  # Each thing that cannot be written is said once, not at every save.
  repeated=$(grep '^\[ERROR\]' "$work/err" | sort | uniq -d)
  [ -z "$repeated" ] || fail "said more than once: $repeated"
  (cd "$data" && find . -type f | sort | xargs sha256sum) >"$work/after"
  cmp -s "$work/before" "$work/after" || fail "saved files changed: $(diff "$work/before" "$work/after")"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
echo PASS
