#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing: with apt-get when
# run as root, otherwise prints the exact command to run and stops.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libpugixml-dev libsqlite3-dev libgtest-dev libgmock-dev
  libfontconfig-dev fontconfig fonts-dejavu-core
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These packages are needed: ${missing[*]}"
  echo "Run:  sudo apt-get install ${missing[*]}"
  exit 1
fi
