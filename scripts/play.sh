#!/usr/bin/env bash
# Installs what is missing, builds the game (optimised) and starts it.
# Extra arguments go to the game, e.g. --headless --virtual-time --quit-after 60.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target boardgame
exec ./build/release/app/boardgame "$@"
