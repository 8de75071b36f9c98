#!/usr/bin/env bash
# Builds Cantabox and runs every test headless. The exit code is the result.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
export CANTABOX_AO=null
cd "${CANTABOX_BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "${CANTABOX_JOBS:-$(nproc)}" --timeout 300 "$@"
