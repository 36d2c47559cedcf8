#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
# Idempotent: packages already present are skipped; apt-get runs only when
# something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format
  clang libclang-rt-14-dev lld
  libgtest-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev libunibreak-dev libpixman-1-dev
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev
  libboost1.74-dev libcpp-httplib-dev libsqlite3-dev sqlite3
  libdbus-1-dev
  xvfb xauth
  fonts-noto-color-emoji librsvg2-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "These Debian packages are missing: ${missing[*]}"
if [ -n "$SUDO" ]; then
  echo "Installing them with sudo apt-get; sudo may ask for your password."
else
  echo "Installing them with apt-get."
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
