#!/usr/bin/env bash
# Builds Cantabox and starts it. Arguments after -- go to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/build.sh"
if [ "${1:-}" = "--" ]; then
    shift
fi
exec "${CANTABOX_BUILD_DIR:-$root/build}/program/cantabox" "$@"
