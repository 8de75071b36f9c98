#!/usr/bin/env bash
# Installs the Debian packages Cantabox needs to build, run and test, and only
# those that are missing, so that a second run costs nothing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev libqt6sql6-sqlite qt6-qpa-plugins
    libmpv-dev libasound2-dev libblkid-dev libtag1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsqlite3-dev xvfb xauth poppler-utils sqlite3
    fonts-liberation lame
    clang-14 libclang-rt-14-dev
    # the scan test on a real volume makes an ext4 image and loop-mounts it
    e2fsprogs mount util-linux
    libpq-dev libqt6sql6-psql postgresql
    # the media player tests run a private session bus and drive it with playerctl
    dbus-daemon playerctl
    # the scaled skin tests click through the X server
    xdotool
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
