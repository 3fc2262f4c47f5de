#!/usr/bin/env bash
# Measures the time from starting rgfa to its first shown window under Xvfb, against a Qt
# Widgets window with one label that this script builds itself, the two started in turn in one
# run. Prints each run, the medians in milliseconds and the ratio rgfa / bare Qt.
# Usage: bench/startup.sh [path-to-rgfa] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=$(realpath "${1:-$root/build/src/app/rgfa}")
runs=${2:-11}

work=$(mktemp -d)
cat >"$work/bare.cpp" <<'EOF'
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("RG-FA"));
    label.setWindowTitle(QStringLiteral("Bare Qt"));
    label.show();
    return QApplication::exec();
}
EOF
# Built as rgfa is: the same compiler, optimisation and position-independent code.
g++ -O2 -fPIC -std=c++20 "$work/bare.cpp" -o "$work/bare" $(pkg-config --cflags --libs Qt6Widgets)

# A display of its own, far from those xvfb-run and other runs of this script pick; kept
# without a reset, during which a program starting would find no display.
number=$((150 + RANDOM % 100))
while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
display=:$number
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

# Starts a program and prints the milliseconds until its window named $2 is shown.
shown_after() {
    local program=$1 title=$2 start end pid
    start=$(date +%s%N)
    (cd "$work" && DISPLAY=$display QT_QPA_PLATFORM=xcb exec "$program") &
    pid=$!
    until xwininfo -display "$display" -name "$title" 2>/dev/null | grep -q 'Map State: IsViewable'; do
        if ! kill -0 "$pid" 2>/dev/null || (($(date +%s%N) - start > 30000000000)); then
            echo "$program showed no window \"$title\"" >&2
            exit 1
        fi
        sleep 0.005
    done
    end=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
rgfa=()
bare=()
for run in $(seq "$runs"); do
    r=$(shown_after "$app" "RG-FA")
    b=$(shown_after "$work/bare" "Bare Qt")
    rgfa+=("$r")
    bare+=("$b")
    echo "run $run: rgfa $r ms, bare Qt $b ms"
done
mr=$(printf '%s\n' "${rgfa[@]}" | median)
mb=$(printf '%s\n' "${bare[@]}" | median)
echo "median: rgfa $mr ms, bare Qt $mb ms, ratio $(awk -v a="$mr" -v b="$mb" 'BEGIN {printf "%.2f", a / b}')"
