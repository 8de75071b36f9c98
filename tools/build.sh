#!/usr/bin/env bash
# Configures and builds Cantabox in build/ (or $CANTABOX_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CANTABOX_BUILD_DIR:-$root/build}"
"$root/tools/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
    # Line tables only (-g1): backtraces still name files and lines, and the
    # build takes about a quarter less time than with full debug information.
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
fi
cmake --build "$build" --parallel "${CANTABOX_JOBS:-$(nproc)}"
