#!/usr/bin/env bash
# Installs what is missing, builds RG-FA and starts the window program in this folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build"
if [ -x "$root/build/src/app/rgfa" ]; then
    exec "$root/build/src/app/rgfa" "$@"
fi
exec "$root/build/src/cli/rgfa-cli" analyze "$root/examples/files/default.rg-fa"
