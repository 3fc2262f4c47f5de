#!/usr/bin/env bash
# Installs what is missing, builds RG-FA in build/ and writes its Debian package there:
# build/rgfa_<version>_<arch>.deb, which `apt-get install ./build/rgfa_*.deb` installs with its
# dependencies.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$(nproc)"
cpack -G DEB --config "$root/build/CPackConfig.cmake" -B "$root/build"
