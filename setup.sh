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
    clang-format-14
)

# `./setup.sh --bench` also installs what only the benchmarks compare against or use
# (sqlite3 prepares the data folder of bench/resident_memory).
if [ "${1:-}" = "--bench" ]; then
    packages+=(libopencv-dev imagemagick sqlite3)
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

# Runs apt-get, waiting (up to about five minutes) while another package manager holds its locks
# instead of failing at once; any other failure is reported as it is.
apt_get() {
    local tries=0 err
    while true; do
        if err=$("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=10 "$@" 2>&1 > /dev/null); then
            return 0
        fi
        if grep -q "Could not get lock" <<< "$err" && [ $((tries += 1)) -lt 30 ]; then
            [ "$tries" -eq 1 ] && echo "setup: waiting for another package manager to finish"
            sleep 10
            continue
        fi
        printf '%s\n' "$err" >&2
        return 1
    done
}

apt_get update -qq
echo "setup: installing ${missing[*]}"
apt_get install -y -qq --no-install-recommends "${missing[@]}"
