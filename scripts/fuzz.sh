#!/usr/bin/env bash
# Fuzzes one parser for a while: scripts/fuzz.sh TARGET SECONDS
# TARGET is one of the fuzz/ targets: config, documents, prefs, board, catalog,
# input_script, backend_reply, settings, hub_frames, tournament_records,
# purchase_record. With clang, the libFuzzer build (build/fuzz) runs on a working
# copy of fuzz/corpus/TARGET in build/fuzz/work/TARGET; without it, the plain
# mutation loop of the replay driver (dev build) runs on the corpus. Inputs
# that crash are kept in build/fuzz/crashes/TARGET: add each to
# fuzz/corpus/TARGET with its fix.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
  echo "usage: $0 TARGET SECONDS" >&2
  exit 2
fi
target=$1
seconds=$2
if [ ! -f "fuzz/$target.cpp" ]; then
  echo "unknown fuzz target $target (see fuzz/)" >&2
  exit 2
fi
jobs=${FUZZ_BUILD_JOBS:-4}
crashes="$PWD/build/fuzz/crashes/$target"
mkdir -p "$crashes"

if command -v clang++ >/dev/null 2>&1; then
  if [ ! -f build/fuzz/build.ninja ]; then
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_SANITIZE=ON -DGAME_FUZZ=ON \
      -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF
  fi
  cmake --build build/fuzz --target "fuzz_$target" -j "$jobs"
  work="build/fuzz/work/$target"
  mkdir -p "$work"
  # New inputs go to the working copy; the committed corpus is only read.
  GAME_ASSET_DIR="$PWD/assets" "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "fuzz/corpus/$target"
else
  cmake --preset dev >/dev/null
  cmake --build --preset dev --target "fuzz_${target}_replay" -j "$jobs"
  if ! GAME_ASSET_DIR="$PWD/assets" "build/dev/fuzz/fuzz_${target}_replay" --mutate "$seconds" \
    "fuzz/corpus/$target" "$crashes/current"; then
    kept="$crashes/crash-$(sha1sum "$crashes/current" | cut -c1-40)"
    mv "$crashes/current" "$kept"
    echo "crash: the input is kept as $kept" >&2
    exit 1
  fi
fi
