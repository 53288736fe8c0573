#!/bin/bash
# Installs every Debian package Tessark needs to build, play, test and
# package.
# Quick when everything is already there; uses sudo when not run as root.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev
    googletest libgtest-dev libbenchmark-dev
    libx11-dev libpng-dev libjpeg-dev
    libcairo2-dev libvorbis-dev libogg-dev sox libsox-fmt-all
    fonts-liberation fonts-dejavu-core fonts-ebgaramond fonts-junicode
    xvfb xdotool x11-apps imagemagick
    appstream desktop-file-utils dpkg-dev file
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
