#!/usr/bin/env bash
# Redraws every golden image from the current build (the ci preset) and lists
# the ones that changed. Look at each changed PNG before committing it.
#
#   ./scripts/update-goldens.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset ci >/dev/null
cmake --build --preset ci -j "${JOBS:-4}" --target engine_tests game_tests
GAME_UPDATE_GOLDENS=1 ctest --preset ci -R 'Golden' --output-on-failure
git status --short -- '*.png'
