#!/bin/bash
# Runs one of the README's examples twice, as a player would copy it, and
# checks that both runs end cleanly and write the same screenshots: the built
# game stands in for ./scripts/play.sh, with a local backend of its own per
# run as that script starts one, and a fresh folder stands in for /tmp.
#   readme-replay.sh GAME BACKEND CONTENT README INTRO [RELEASE_GAME]
# INTRO is a piece of the line that introduces the example; the example is
# the next indented block. GAME is a tester build, which the example's
# `play.sh --tester` runs; RELEASE_GAME (GAME when not given) runs the
# plain `play.sh`, as play.sh builds it.
set -u
game=$1
backend=$2
content=$3
readme=$4
intro=$5
release_game=${6:-$1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v intro="$intro" 'index($0, intro) > 0 { found = 1; next }
     found && /^    / { print substr($0, 5); inside = 1; next }
     found && inside { exit }' "$readme" >"$work/example.in"
grep -q 'scripts/play\.sh' "$work/example.in" || { echo "FAIL: no example after '$intro'"; exit 1; }

# The stand-in for ./scripts/play.sh: a local backend on a free port for the
# run, which the game's connection probes also ask (this machine may have no
# internet access, as the README's note on the probes says).
cat >"$work/play.sh" <<PLAY
#!/bin/bash
set -eu
game="$release_game"
if [ "\${1:-}" = --tester ]; then
  game="$game"
  shift
fi
data_dir=""
args=("\$@")
for ((i = 0; i < \${#args[@]}; i++)); do
  [ "\${args[i]}" = --data-dir ] && data_dir="\${args[i + 1]}"
done
mkdir -p "\$data_dir"
export GAME_TOURNAMENT_SIGNING_KEY=ReadmeReplayKey0123456789abcdefg
log="\$data_dir/local-backend.log"
# Made before the backend starts, so the wait below never reads a missing file.
: >"\$log"
"$backend" --port 0 --data "\$data_dir/local-backend" --content "$content" >"\$log" 2>&1 &
pid=\$!
trap 'kill \$pid 2>/dev/null || true; wait \$pid 2>/dev/null || true' EXIT
url=""
analytics=""
for _ in \$(seq 1200); do
  url=\$(sed -n 's/^local-backend: serving \(http[^ ]*\).*/\1/p' "\$log")
  analytics=\$(sed -n 's/^local-backend: analytics at \(http[^ ]*\).*/\1/p' "\$log")
  [ -n "\$url" ] && [ -n "\$analytics" ] && break
  sleep 0.05
done
[ -n "\$url" ] || { echo "the local backend did not start"; cat "\$log"; exit 1; }
python3 - "\$data_dir/settings.json" "\$url" <<'PY'
import json, os, sys
path, url = sys.argv[1], sys.argv[2]
settings = json.load(open(path)) if os.path.exists(path) else {}
settings["internetProbeUrls"] = [url + "/health"]
settings["analyticsProbeUrls"] = [url + "/health"] * 4
json.dump(settings, open(path, "w"))
PY
"\$game" --server-url "\$url" --analytics-url "\$analytics" "\$@"
PLAY
chmod +x "$work/play.sh"

# The local backend's clock is the machine's: countdowns it sets (the
# tournaments' ends) show whole minutes, so both runs start early in one minute.
second=$(date +%S)
second=${second#0}
if [ "$second" -gt 30 ]; then sleep $((61 - second)); fi
for run in 1 2; do
  dir="$work/run$run"
  mkdir -p "$dir"
  sed "s#/tmp/#$dir/#g; s#\./scripts/play\.sh#\"$work/play.sh\"#g" "$work/example.in" >"$work/example$run.sh"
  if ! bash -e "$work/example$run.sh" >"$work/run$run.log" 2>&1; then
    echo "FAIL: run $run of the example failed:"
    cat "$work/run$run.log"
    exit 1
  fi
  cat "$work/run$run.log"
done
shots=$(cd "$work/run1" && ls ./*.png 2>/dev/null)
[ -n "$shots" ] || { echo "FAIL: the example wrote no screenshot"; exit 1; }
for shot in $shots; do
  cmp -s "$work/run1/$shot" "$work/run2/$shot" ||
    { echo "FAIL: the two runs' ${shot#./} differ"; exit 1; }
done
echo "PASS: the example replays with the same screenshots ($(echo $shots | sed "s#\./##g"))"
