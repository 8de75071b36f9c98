#!/usr/bin/env bash
# Configures and builds Cantabox in build/ (or $CANTABOX_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CANTABOX_BUILD_DIR:-$root/build}"
"$root/tools/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel "${CANTABOX_JOBS:-$(nproc)}"
