#!/bin/sh
# The program's start loads none of the libraries it opens only when first
# used (HTTP, picture codecs, SVG drawing): each would add its
# own dependencies to every start.
#   start-libraries.sh GAME
set -u
game=$1
loaded=$(LD_DEBUG=libs "$game" --help 2>&1 >/dev/null | sed -n 's/.*calling init: \(.*\)/\1/p')
[ -n "$loaded" ] || { echo "FAIL: the loader reported no library"; exit 1; }
for name in libcurl libSDL2_image librsvg; do
  if echo "$loaded" | grep -q "/$name"; then
    echo "FAIL: $name is loaded at start"
    exit 1
  fi
done
echo "PASS: $(echo "$loaded" | wc -l) libraries at start, none of those opened on first use"
