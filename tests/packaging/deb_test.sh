#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch folder and reads it back with
# dpkg-deb: its name, version, dependencies and file list.
# usage: deb_test.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$1 version=$2 id=$3

source "$(dirname "$0")/checks.sh"
need dpkg-shlibdeps dpkg-dev
need dpkg-deb dpkg
need file file

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; exit 1; }
deb=$out/rgfa_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: cpack wrote no $(basename "$deb")" >&2; ls "$out" >&2; exit 1; }

dpkg-deb -I "$deb" >"$out/info"
field() { sed -n "s/^ $1: //p" "$out/info"; }
[ "$(field Package)" = rgfa ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
depends=$(field Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libgvc6 fonts-dejavu-core libc6; do
    # Each dependency stands alone in the comma-separated list, with or without a version.
    grep -Eq "(^|, )$library( \(|,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$out/files"
for file in ./usr/bin/rgfa ./usr/bin/rgfa-cli \
    "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "./usr/share/icons/hicolor/48x48/apps/$id.png" "./usr/share/icons/hicolor/256x256/apps/$id.png" \
    ./usr/share/man/man1/rgfa.1 ./usr/share/man/man1/rgfa-cli.1 \
    ./usr/share/doc/rgfa/examples/files/default.rg-fa; do
    grep -qxF "$file" "$out/files" || fail "the package lacks $file"
done
# Nothing of the build or the tests slips in: every file lives below /usr.
if grep -v '^\./usr/' "$out/files" | grep -qv '^\./$'; then
    fail "files outside /usr: $(grep -v '^\./usr/' "$out/files" | grep -v '^\./$')"
fi

finish "package $(basename "$deb")"
