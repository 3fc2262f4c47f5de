#!/usr/bin/env bash
# Installs RG-FA's Debian package into a bare Debian bookworm, made with debootstrap in a
# scratch folder with nothing else installed, and runs the programs there: `apt-get install` of
# the package must pull every dependency, after which `rgfa --version` and `rgfa-cli render` of
# the default grammar work. Runs as root (debootstrap, chroot) and fetches from the Debian mirror
# that apt is set up with; it takes a few minutes. Build the package first: scripts/package.sh.
# usage: scripts/check-deb-bookworm.sh [PACKAGE.deb]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

deb=${1:-}
if [ -z "$deb" ]; then
    deb=$(ls "$root"/build/rgfa_*_"$(dpkg --print-architecture)".deb 2>/dev/null | tail -n 1) || true
fi
[ -n "$deb" ] && [ -f "$deb" ] || {
    echo "check-deb-bookworm: no package \"${deb:-build/rgfa_*.deb}\": run scripts/package.sh first." >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || { echo "check-deb-bookworm: debootstrap and chroot need root." >&2; exit 1; }
if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
fi

# The mirror that apt already reaches for bookworm's main component.
mirror=$(apt-get indextargets --format '$(SITE) $(RELEASE) $(COMPONENT) $(IDENTIFIER)' |
    awk '$2 == "bookworm" && $3 == "main" && $4 == "Packages" { print $1; exit }')
[ -n "$mirror" ] || { echo "check-deb-bookworm: apt has no source for bookworm main." >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/var/tmp}/rgfa-bookworm.XXXXXX")
target=$work/root
cleanup() {
    umount "$target/proc" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

echo "== debootstrap bookworm (minbase) from $mirror"
debootstrap --variant=minbase bookworm "$target" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 30 "$work/debootstrap.log" >&2; exit 1; }
mount -t proc proc "$target/proc" 2>/dev/null || echo "(no /proc in the chroot: mount refused)"
packages_before=$(chroot "$target" dpkg-query -W -f='${Package}\n' | wc -l)

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$target/root/"
cp "$root/examples/files/default.rg-fa" "$target/root/"
in_chroot() { chroot "$target" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
in_chroot apt-get update -q >/dev/null
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/root/$(basename "$deb")" \
    >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; exit 1; }
packages_after=$(chroot "$target" dpkg-query -W -f='${Package}\n' | wc -l)
echo "$((packages_after - packages_before)) packages installed, rgfa among them"

echo "== run"
in_chroot rgfa --version
in_chroot rgfa-cli --version
in_chroot sh -c 'cd /root && rgfa-cli render default.rg-fa -o default.png && rgfa-cli render default.rg-fa -o default.svg &&
    rgfa-cli render default.rg-fa --arrange -o arranged.png'
head -c 8 "$target/root/default.png" | od -An -c | grep -q 'P   N   G' ||
    { echo "check-deb-bookworm: rgfa-cli render wrote no PNG." >&2; exit 1; }
echo "default.png: $(stat -c %s "$target/root/default.png") bytes, default.svg: $(grep -c '<' "$target/root/default.svg") elements, arranged by Graphviz: arranged.png $(stat -c %s "$target/root/arranged.png") bytes"
in_chroot sh -c 'cd /root && rgfa-cli analyze default.rg-fa' | head -n 3
# The window's libraries and its X11 platform plugin must all resolve.
missing=$(in_chroot sh -c 'ldd /usr/bin/rgfa /usr/bin/rgfa-cli /usr/lib/*/qt6/plugins/platforms/libqxcb.so' | grep 'not found' || true)
[ -z "$missing" ] || { echo "check-deb-bookworm: libraries not found: $missing" >&2; exit 1; }
echo "every library of rgfa, rgfa-cli and the X11 platform plugin resolves"
echo "bookworm check passed"
