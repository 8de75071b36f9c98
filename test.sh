#!/usr/bin/env bash
# Builds Cantabox and runs every test headless. The exit code is the result.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/build.sh"
export QT_QPA_PLATFORM=offscreen
export CANTABOX_AO=null
# Every fuzz target builds and runs a few seconds from its seeds (tools/fuzz.sh
# runs them longer); CANTABOX_FUZZ_SECONDS=0 leaves them out.
if [ "${CANTABOX_FUZZ_SECONDS:-3}" != 0 ]; then
    CANTABOX_FUZZ_SEED=1 "$root/tools/fuzz.sh" "${CANTABOX_FUZZ_SECONDS:-3}"
fi
cd "${CANTABOX_BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "${CANTABOX_JOBS:-$(nproc)}" --timeout 300 "$@"
