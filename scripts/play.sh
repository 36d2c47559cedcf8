#!/usr/bin/env bash
# Installs what is missing, builds the game (optimised) and starts it.
# Extra arguments go to the game, e.g. --headless --virtual-time --quit-after 60.
# A first argument --tester builds and starts a tester build instead (the
# testers' tools built in; its own build folder, build/tester).
# Unless a --server-url is given, the local backend starts first on a free
# loopback port with its data in the game's data folder (its version check
# answers from version.json there) and the content bundles of
# tools/backend/content, the game (and its analytics SDK, unless an
# --analytics-url is given) is pointed at it, and it stops when the game quits.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=release
if [ "${1:-}" = --tester ]; then
  preset=tester
  shift
fi
build_dir="build/$preset"
bash scripts/install-deps.sh
if [ ! -x "$build_dir/app/boardgame" ]; then
  echo "Building the game for the first time; this takes a few minutes."
else
  echo "Bringing the build up to date."
fi
cmake --preset "$preset" >/dev/null
# Ninja shows its progress ([done/total] and the file at hand) as it builds.
cmake --build --preset "$preset" --target boardgame local-backend

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/boardgame"
server_args=()
own_server=0
own_analytics=0
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --data-dir) data_dir="${args[i + 1]:-$data_dir}" ;;
    --server-url) own_server=1 ;;
    --analytics-url) own_analytics=1 ;;
  esac
done
if [ "$own_server" -eq 0 ]; then
  mkdir -p "$data_dir"
  backend_log="$data_dir/local-backend.log"
  : >"$backend_log"
  # The tournaments' signing key, shared by the game and its local backend
  # through the environment: made once per data folder unless one is set.
  if [ -z "${GAME_TOURNAMENT_SIGNING_KEY:-}" ]; then
    key_file="$data_dir/local-backend-signing-key"
    if [ ! -s "$key_file" ]; then
      (umask 077 && od -An -N16 -tx1 /dev/urandom | tr -d ' \n' >"$key_file")
    fi
    GAME_TOURNAMENT_SIGNING_KEY="$(cat "$key_file")"
  fi
  export GAME_TOURNAMENT_SIGNING_KEY
  "./$build_dir/tools/backend/local-backend" --port 0 --data "$data_dir/local-backend" \
    --content tools/backend/content >"$backend_log" 2>&1 &
  backend_pid=$!
  trap 'kill "$backend_pid" 2>/dev/null || true; wait "$backend_pid" 2>/dev/null || true' EXIT
  url=""
  for _ in $(seq 200); do
    url="$(sed -n 's/^local-backend: serving \(http[^ ]*\).*/\1/p' "$backend_log")"
    [ -n "$url" ] && break
    kill -0 "$backend_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -n "$url" ]; then
    server_args=(--server-url "$url")
    analytics_url="$(sed -n 's/^local-backend: analytics at \(http[^ ]*\).*/\1/p' "$backend_log")"
    if [ -n "$analytics_url" ] && [ "$own_analytics" -eq 0 ]; then
      server_args+=(--analytics-url "$analytics_url")
    fi
  else
    echo "play.sh: the local backend did not start (see $backend_log); playing offline" >&2
  fi
fi
echo "Starting the game."
"./$build_dir/app/boardgame" "${server_args[@]}" "$@"
