#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks what a desktop and `man` will read there:
# both programs answer --version, `rgfa DIR` refuses a missing folder, the desktop entry and the
# metainfo pass their validators, the man pages format without a warning and the icons have
# their sizes.
# usage: install_test.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$1 version=$2 id=$3

source "$(dirname "$0")/checks.sh"
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need man man-db

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >"$stage/install.log" ||
    { cat "$stage/install.log" >&2; exit 1; }
usr=$stage/root/usr
share=$usr/share

for program in rgfa rgfa-cli; do
    out=$("$usr/bin/$program" --version) || fail "$program --version exited with $?"
    [ "$out" = "$program $version" ] || fail "$program --version printed \"$out\""
    if "$usr/bin/$program" --version >/dev/full 2>"$stage/err"; then
        fail "$program --version into a full disk exited with 0"
    fi
    grep -q "cannot write the version to standard output" "$stage/err" ||
        fail "$program --version into a full disk said \"$(cat "$stage/err")\""
done

# A missing start folder is refused before the window opens, in one sentence.
status=0
QT_QPA_PLATFORM=offscreen "$usr/bin/rgfa" "$stage/no such folder" 2>"$stage/err" || status=$?
[ "$status" = 1 ] || fail "rgfa with a missing folder exited with $status"
grep -qx "rgfa: cannot start in the folder \"$stage/no such folder\": No such file or directory." \
    "$stage/err" || fail "rgfa with a missing folder said \"$(cat "$stage/err")\""

desktop=$share/applications/$id.desktop
desktop-file-validate "$desktop" >"$stage/desktop.log" 2>&1 || fail "$(cat "$stage/desktop.log")"
# Its hints pass: Education and Science are both main categories, as the menu entry wants.
if grep -q -v ': hint: ' "$stage/desktop.log"; then
    fail "desktop-file-validate: $(cat "$stage/desktop.log")"
fi
grep -qx 'Exec=rgfa' "$desktop" || fail "the desktop entry does not run rgfa"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"

appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >"$stage/metainfo.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$stage/metainfo.log")"

for page in rgfa rgfa-cli; do
    file=$share/man/man1/$page.1
    [ -f "$file" ] || { fail "no man page $page.1"; continue; }
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" >"$stage/man.txt" 2>"$stage/man.err" ||
        fail "man $page.1 exited with $?"
    if [ -s "$stage/man.err" ]; then
        fail "man $page.1 warns: $(cat "$stage/man.err")"
    fi
    grep -q "^NAME" "$stage/man.txt" || fail "man $page.1 shows no NAME section"
done

# PNG: the width and height are the big-endian words at bytes 16 and 20.
for size in 48 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$png" ] || { fail "no icon $png"; continue; }
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$width x $height" = "$size x $size" ] || fail "icon $png is $width x $height"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
[ -f "$share/doc/rgfa/examples/files/default.rg-fa" ] || fail "no example grammars"

finish "installed layout"
