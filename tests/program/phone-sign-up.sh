#!/bin/bash
# A fresh install signs up headless against the local backend, as a player
# on the desktop does: the first run takes the splash's sign-up and sends
# the number; the code is read from the backend's log; the next run skips the
# trailer, answers the premium contest's call to sign up with the number and
# that code, and the contest then runs for the player.
#   phone-sign-up.sh GAME BACKEND
set -u
game=$1
backend=$2
phone=09121234567
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$work"' EXIT

mkdir -p "$work/data"
"$backend" --port 0 --data "$work/backend" >"$work/backend.log" 2>&1 &
pid=$!
url=""
for _ in $(seq 1200); do
  url=$(sed -n 's/^local-backend: serving \(http[^ ]*\).*/\1/p' "$work/backend.log")
  [ -n "$url" ] && break
  sleep 0.05
done
[ -n "$url" ] || { echo "FAIL: the local backend did not start"; cat "$work/backend.log"; exit 1; }
printf '{"internetProbeUrls": ["%s/health"]}\n' "$url" >"$work/data/settings.json"
# Past the tutorials, in the fourth city (where the premium contest runs); the
# trailer and the splash's choice still to come.
sqlite3 "$work/data/PlayerPrefs.sqlite" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);
  INSERT INTO prefs VALUES ('CityLevel','int',3), ('InAppReview','int',-1), ('seeIntroTutorial','int',1),
    ('SeeShutdownTutorial','int',1), ('seeLevelupTutorial','int',1), ('SeeAlbumTutorial','int',1),
    ('SeeFinishTotalDiceTutorial','int',1), ('SeeGameMultiplierTutorial','int',1);"

printf '%s\n' '4 tap SplashSignUpBtn' "5 text SignUpPhoneInput $phone" '5.5 tap SignUpSendBtn' >"$work/first.txt"
if ! "$game" --headless --virtual-time --quit-after 9 --data-dir "$work/data" --server-url "$url" \
  --input-script "$work/first.txt" >"$work/first.log" 2>&1; then
  echo "FAIL: the first run failed"; tail -50 "$work/first.log"; exit 1
fi
code=$(sed -n "s/^local-backend: sign-up code for $phone: \([0-9]*\).*/\1/p" "$work/backend.log" | tail -1)
[ ${#code} -eq 4 ] || { echo "FAIL: no code in the backend's log"; cat "$work/backend.log"; exit 1; }

printf '%s\n' '5 tap TrailerSkipBtn' '14 tap NotReadyBtn' "15 text SignUpPhoneInput $phone" '15.5 tap SignUpSendBtn' \
  "19 text SignUpCodeInput $code" '19.5 tap SignUpConfirmBtn' '23 tap ButtonOk' >"$work/second.txt"
if ! "$game" --headless --virtual-time --quit-after 29 --data-dir "$work/data" --server-url "$url" \
  --input-script "$work/second.txt" >"$work/second.log" 2>&1; then
  echo "FAIL: the second run failed"; tail -50 "$work/second.log"; exit 1
fi
kill $pid 2>/dev/null
wait $pid 2>/dev/null
saved=$(sqlite3 "$work/data/PlayerPrefs.sqlite" "SELECT value FROM prefs WHERE key = 'UserPhoneNumber'")
bound=$(sqlite3 "$work/backend/backend.db" "SELECT COUNT(*) FROM accounts WHERE phone_number = '$phone'")
echo "saved number: $saved, accounts bound: $bound"
[ "$saved" = "$phone" ] || { echo "FAIL: the number is not saved"; grep -i "sign\|input script" "$work/second.log" | tail -20; exit 1; }
[ "$bound" = 1 ] || { echo "FAIL: the backend did not bind the number"; exit 1; }
# The contest asks a player without a number to sign up and shows its
# standings only to a signed-up one.
grep -q "Premium contest standings" "$work/second.log" ||
  { echo "FAIL: the premium contest did not run for the player"; tail -40 "$work/second.log"; exit 1; }
echo "PASS: signed up headless with the code from the backend's log; the premium contest runs"
