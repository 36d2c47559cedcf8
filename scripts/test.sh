#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan
# (warnings are errors) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
