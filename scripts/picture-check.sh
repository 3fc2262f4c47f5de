#!/bin/sh
# Renders every example grammar and every fuzz corpus file as BMP, PNG and SVG (and the TikZ and
# DOT exports) at two picture sizes, or compares two such folders byte for byte.
#
#   scripts/picture-check.sh render DIR [RGFA_CLI]   draw everything into DIR
#   scripts/picture-check.sh compare BEFORE AFTER    compare two folders, list what differs
#
# Each picture comes with a .log file holding what rgfa-cli wrote to standard error and its exit
# status, so a changed message or a new failure shows up as a difference too. FORMATS chooses
# the extensions written (default "bmp png svg tex dot").
set -u

root=$(cd "$(dirname "$0")/.." && pwd)

render() {
    out=$1
    cli=${2:-$root/build/src/cli/rgfa-cli}
    if [ ! -x "$cli" ]; then
        echo "picture-check: no rgfa-cli at $cli; build first" >&2
        exit 2
    fi
    mkdir -p "$out"
    count=0
    for file in "$root"/examples/files/* "$root"/fuzz/corpus/*/*; do
        [ -f "$file" ] || continue
        name=$(echo "${file#"$root"/}" | tr '/ ' '__')
        for size in 284x284 600x400; do
            width=${size%x*}
            height=${size#*x}
            for ext in ${FORMATS:-bmp png svg tex dot}; do
                base="$out/$name.$size"
                QT_QPA_PLATFORM=offscreen "$cli" render "$file" -o "$base.$ext" \
                    --width "$width" --height "$height" >"$base.$ext.log" 2>&1
                echo "exit $?" >>"$base.$ext.log"
                count=$((count + 1))
            done
        done
    done
    echo "rendered $count pictures into $out"
}

compare() {
    before=$1
    after=$2
    compared=0
    differ=0
    for path in "$before"/* "$after"/*; do
        [ -e "$path" ] || continue
        name=$(basename "$path")
        case "$path" in
        "$after"/*) [ -e "$before/$name" ] && continue ;;
        esac
        compared=$((compared + 1))
        if ! cmp -s "$before/$name" "$after/$name"; then
            echo "differs: $name"
            differ=$((differ + 1))
        fi
    done
    echo "compared $compared files, $differ differ"
    [ "$differ" -eq 0 ]
}

case "${1:-}" in
render)
    [ $# -ge 2 ] || { echo "usage: $0 render DIR [RGFA_CLI]" >&2; exit 2; }
    render "$2" "${3:-}"
    ;;
compare)
    [ $# -eq 3 ] || { echo "usage: $0 compare BEFORE AFTER" >&2; exit 2; }
    compare "$2" "$3"
    ;;
*)
    echo "usage: $0 render DIR [RGFA_CLI] | compare BEFORE AFTER" >&2
    exit 2
    ;;
esac
