#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run, test and benchmark.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libspng-dev libdeflate-dev libpng-dev zlib1g-dev
    libsqlite3-dev libpugixml-dev libfribidi-dev
    libfontconfig-dev fonts-noto-core fonts-noto-cjk
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool libx11-dev
    libglib2.0-dev libportal-dev
    libcairo2-dev librsvg2-dev libvorbis-dev
    libglib2.0-dev dbus-daemon
)

# `./setup.sh --bench` also installs what only the benchmarks compare against.
if [ "${1:-}" = "--bench" ]; then
    packages+=(libopencv-dev imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
