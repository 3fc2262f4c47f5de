#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing RG-FA need, if any is missing;
# given package names, installs those instead (scripts/web.sh names the page's).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config git ccache
    qt6-base-dev qt6-base-private-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core libfontconfig-dev graphviz libgraphviz-dev qt6-translations-l10n
    xvfb xauth
    desktop-file-utils appstream man-db dpkg-dev file
    clang libclang-rt-dev
)
[ $# -gt 0 ] && packages=("$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
