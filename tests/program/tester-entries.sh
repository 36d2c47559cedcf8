#!/bin/bash
# The testers' entries in the two builds: the same taps (the splash's corner
# pattern, then the settings menu's version label, the code and the tester
# panel's start) switch the log
# console on and open the tester panel in a tester build, and find nothing
# in a release build. Then both builds start with every tester switch stored
# as a tester panel leaves them: the tester build shows the board's tester
# buttons (+XP, -XP, the test dice, the instant raids), the release build none.
#   tester-entries.sh TESTER_GAME RELEASE_GAME PATTERN CODE
set -u
tester=$1
release=$2
pattern=$3
code=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  t=1
  for ((i = 0; i < ${#pattern}; i++)); do
    echo "$t.$i tap LogPatternBtn"
  done
  echo "7 tap MenuBtn"
  for ((i = 0; i < 7; i++)); do
    echo "8.$i tap versionTxt"
  done
  echo "9 text TesterCodeInput $code"
  echo "10 tap BtnTesterCodeOk"
  echo "11 text TesterMoneyInput 99999999999"
  echo "12 tap BtnTesterStartGame"
} >"$work/taps.txt"

# The board's tester buttons, the instant raid's last (it leaves the board).
printf '6 tap BtnGainXpTest\n6.5 tap BtnLoseXpTest\n7 tap BtnTestDice\n7.5 tap testHeistBtn\n' \
  >"$work/switch-taps.txt"

run() {
  local game=$1 dir=$2 taps=${3:-$work/taps.txt} switches=${4:-}
  mkdir -p "$dir"
  python3 - "$dir/PlayerPrefs.sqlite" "$switches" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)")
for key in ["seeIntroTutorial", "SeeShutdownTutorial", "seeLevelupTutorial", "SeeAlbumTutorial",
            "SeeFinishTotalDiceTutorial", "SeeGameMultiplierTutorial", "isSeenTrailer",
            "IsSeeSignUpOnSplash"]:
    db.execute("INSERT INTO prefs VALUES (?, 'int', 1)", (key,))
if sys.argv[2]:
    for key in ["TestMode", "CustomDiceTest", "InstantHeistAndShutdown"]:
        db.execute("INSERT INTO prefs VALUES (?, 'int', 1)", (key,))
db.commit()
PY
  if ! "$game" --headless --virtual-time --quit-after 20 --data-dir "$dir" \
    --input-script "$taps" >"$dir.log" 2>&1; then
    echo "FAIL: $game failed"
    tail -40 "$dir.log"
    exit 1
  fi
}
run "$tester" "$work/tester"
run "$release" "$work/release"
run "$tester" "$work/tester-switches" "$work/switch-taps.txt" 1
run "$release" "$work/release-switches" "$work/switch-taps.txt" 1

python3 - "$work" <<'PY'
import sqlite3, sys
work = sys.argv[1]
def prefs(name):
    db = sqlite3.connect(f"{work}/{name}/PlayerPrefs.sqlite")
    return {k: v for k, v in db.execute("SELECT key, value FROM prefs")}
tester, release = prefs("tester"), prefs("release")
tester_log = open(f"{work}/tester.log").read()
release_log = open(f"{work}/release.log").read()
failed = False
def check(ok, text):
    global failed
    print(("ok: " if ok else "FAIL: ") + text)
    failed |= not ok
check(str(tester.get("LogActive")) == "1", "the tester build's pattern switched the console on")
check(str(tester.get("TestMode")) == "1", "the tester build opened the tester panel")
check(str(tester.get("TotalMoney")) == "10000000000", "the panel kept money to its limit")
check("'LogPatternBtn'" not in tester_log and "'versionTxt'" not in tester_log,
      "every tester tap found its control")
check("LogActive" not in release and "TestMode" not in release,
      "the release build stored no tester switch")
check("'LogPatternBtn' to tap" in release_log and "'TesterCodeInput' to type in" in release_log,
      "the release build has neither entry (its version label asks for no code)")
buttons = ["BtnGainXpTest", "BtnLoseXpTest", "BtnTestDice", "testHeistBtn"]
tester_switches = open(f"{work}/tester-switches.log").read()
release_switches = open(f"{work}/release-switches.log").read()
check(all(f"'{b}' to tap" not in tester_switches for b in buttons),
      "the tester build shows the board's tester buttons")
check(all(f"'{b}' to tap" in release_switches for b in buttons),
      "the release build shows none of them, whatever switches are stored")
if not failed:
    print("PASS: a tester build opens the console and the panel and shows its board buttons, "
          "a release build has none of them")
PY
