#!/bin/sh
# Prints, for each header under a folder (game/core/Features by default), how
# many objects a build would recompile if that header were edited, from the
# dependency log of a finished build. Nothing is touched or rebuilt.
#   scripts/header-rebuilds.sh [BUILD_DIR] [HEADER_FOLDER]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/ci}
folder=${2:-game/core/Features}
[ -f "$build/.ninja_deps" ] || { echo "no dependency log in $build: build it first" >&2; exit 1; }
headers=$(cd "$root" && find "$folder" -name '*.h' | sort)
ninja -C "$build" -t deps 2>/dev/null | awk -v headers="$headers" '
  BEGIN { n = split(headers, list, "\n"); for (i = 1; i <= n; ++i) count[list[i]] = 0 }
  /^[^ \t].*: #deps/ { target = $1; sub(/:$/, "", target); isObject = (target ~ /\.o$/); next }
  isObject && NF == 1 {
    path = $1
    for (i = 1; i <= n; ++i) {
      h = list[i]
      if (substr(path, length(path) - length(h) + 1) == h &&
          (length(path) == length(h) || substr(path, length(path) - length(h), 1) == "/")) {
        ++count[h]
        break
      }
    }
  }
  END {
    printf "%-60s %s\n", "header", "objects"
    for (i = 1; i <= n; ++i) printf "%-60s %d\n", list[i], count[list[i]]
  }'
