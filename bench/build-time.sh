#!/usr/bin/env bash
# A clean build timed the way CI builds: the preset configured with no extra
# flags, ccache off, from an empty build folder. Prints the wall and CPU
# seconds (user + sys of the whole build), the slowest units and links from
# ninja's log, and the critical path (the longest chain of steps that waited
# on each other, from the log's start and end times).
#
#   bench/build-time.sh [PRESET] [JOBS] [TARGET...]
#   bench/build-time.sh ci 8                          # everything, as CI
#   bench/build-time.sh release 8 boardgame local-backend   # the play command
#
# BUILD_DIR overrides the folder (the preset's own by default). The folder is
# wiped first and kept afterwards as a working build.
set -eu
cd "$(dirname "$0")/.."
preset=${1:-ci}
jobs=${2:-8}
shift $(($# < 2 ? $# : 2))
targets=("$@")
build=${BUILD_DIR:-build/$preset}
export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
rm -rf "$build"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
echo "load before: $(uptime)"
configure_start=$(date +%s%N)
cmake --preset "$preset" -B "$build" >/dev/null
configure_end=$(date +%s%N)
build_args=(--build "$build" -j "$jobs")
[ ${#targets[@]} -gt 0 ] && build_args+=(--target "${targets[@]}")
/usr/bin/time -v -o "$report" cmake "${build_args[@]}" >/dev/null
echo "load after:  $(uptime)"
awk -v configure="$(((configure_end - configure_start) / 1000000))" '
  /User time/ { user = $NF }
  /System time/ { sys = $NF }
  /Elapsed \(wall clock\)/ {
    n = split($NF, part, ":"); wall = 0
    for (i = 1; i <= n; ++i) wall = wall * 60 + part[i]
  }
  /Maximum resident/ { rss = $NF }
  END {
    printf "configure %.1f s\nbuild wall %.1f s, CPU %.0f s (user %.0f + sys %.0f), largest process %d MB\n",
           configure / 1000, wall, user + sys, user, sys, rss / 1024
  }' "$report"

# .ninja_log: start end mtime output hash (milliseconds from the build start).
log="$build/.ninja_log"
echo
echo "slowest 15 units (s):"
awk '!/^#/ && $4 ~ /\.o$/ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$log" |
  sort -rn | head -15
echo
echo "links and archives (s):"
awk '!/^#/ && $4 !~ /\.(o|gch|pch)$/ && $4 !~ /\.cxx\.(gch|pch)$/ && ($2 - $1) >= 1000 {
       printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$log" | sort -rn | head -12
echo
echo "units summed: $(awk '!/^#/ { s += $2 - $1 } END { printf "%.0f", s / 1000 }' "$log") s"
# The critical path: the longest chain of steps through the build graph
# (each step's time from the log, its inputs from ninja's graph), what a build
# with unlimited jobs would still wait for.
echo
echo "critical path (steps of 1 s or more):"
ninja -C "$build" -t graph all 2>/dev/null | python3 -c '
import re, sys
log = {}
for line in open(sys.argv[1]):
    if line.startswith("#"): continue
    start, end, _, out, _ = line.rstrip("\n").split("\t")
    log[out] = (int(end) - int(start)) / 1000
label, preds, steps = {}, {}, set()
for line in sys.stdin:
    m = re.match(r"\"(0x[0-9a-f]+)\" \[label=\"(.*?)\"(, shape=ellipse)?", line)
    if m:
        label[m[1]] = m[2]
        if m[3]: steps.add(m[1])
        continue
    m = re.match(r"\"(0x[0-9a-f]+)\" -> \"(0x[0-9a-f]+)\"", line)
    if m: preds.setdefault(m[2], []).append(m[1])
sys.setrecursionlimit(100000)
memo = {}
def longest(node):
    if node in memo: return memo[node]
    memo[node] = (0, None)
    best = (0, None)
    for p in preds.get(node, []):
        best = max(best, (longest(p)[0], p), key=lambda b: b[0])
    own = 0 if node in steps else log.get(label.get(node, ""), 0)
    memo[node] = (best[0] + own, best[1])
    return memo[node]
end = max(label, key=lambda n: longest(n)[0])
total, chain, node = longest(end)[0], [], end
while node:
    if node not in steps and log.get(label[node], 0) >= 1:
        chain.append((log[label[node]], label[node]))
    node = longest(node)[1]
for d, name in reversed(chain): print("%8.1f  %s" % (d, name))
print("%8.1f  in all" % total)
' "$log"
