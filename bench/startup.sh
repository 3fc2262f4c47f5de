#!/usr/bin/env bash
# Measures the time from starting rgfa to its first shown window under Xvfb, several times,
# and prints each run and the median in milliseconds.
# Usage: bench/startup.sh [path-to-rgfa] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=$(realpath "${1:-$root/build/src/app/rgfa}")
runs=${2:-11}
display=:97

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
times=()
for run in $(seq "$runs"); do
    start=$(date +%s%N)
    (cd "$work" && DISPLAY=$display QT_QPA_PLATFORM=xcb exec "$app") &
    pid=$!
    until xwininfo -display "$display" -name "RG-FA" 2>/dev/null | grep -q 'Map State: IsViewable'; do
        sleep 0.005
    done
    end=$(date +%s%N)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    ms=$(( (end - start) / 1000000 ))
    times+=("$ms")
    echo "run $run: $ms ms"
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "median: " a[int((NR+1)/2)] " ms"}'
