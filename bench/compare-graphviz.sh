#!/usr/bin/env bash
# Times `rgfa-cli render` against Graphviz `dot -Tpng` on the same automata, the two run in
# turn in one run so that both meet the same load: the default grammar, a generated grammar of
# 26 rules, and a batch of generated grammars (one rgfa-cli process against one dot process per
# file). Prints the medians of wall-clock and CPU (user + system) time and their ratios.
# Usage: bench/compare-graphviz.sh [path-to-rgfa-cli] [runs] [batch-size]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=$(realpath "${1:-$root/build/src/cli/rgfa-cli}")
runs=${2:-11}
batch=${3:-100}
batchRuns=3
command -v dot >/dev/null || { echo "compare-graphviz: dot (package graphviz) is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir files out dots
cp "$root/examples/files/default.rg-fa" default.rg-fa
"$cli" generate --name rules26 --nonterminals 26 --terminals 5 >/dev/null
cp "files/rules26 (1).rg-fa" rules26.rg-fa
"$cli" generate --name batch --nonterminals 26 --terminals 5 --count "$batch" >/dev/null
"$cli" render default.rg-fa -o default.dot
"$cli" render rules26.rg-fa -o rules26.dot 2>/dev/null
"$cli" render files/batch*.rg-fa --out-dir dots --format dot 2>/dev/null

# Runs a command and prints "wall cpu" in milliseconds.
measure() {
    local TIMEFORMAT='%3R %3U %3S'
    local t
    t=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
    awk '{printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000}' <<<"$t"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", (b > 0 ? a / b : 0)}'; }

dotBatch() {
    for f in dots/*.dot; do dot -Tpng "$f" -o "out/$(basename "$f" .dot).dot.png"; done
}

# Compares two commands run alternately `n` times.
compare() {
    local name=$1 n=$2
    shift 2
    local rgfaCmd=() dotCmd=()
    while [ "$1" != "--" ]; do rgfaCmd+=("$1"); shift; done
    shift
    dotCmd=("$@")
    local rw=() rc=() dw=() dc=()
    for _ in $(seq "$n"); do
        read -r w c < <(measure "${rgfaCmd[@]}"); rw+=("$w"); rc+=("$c")
        read -r w c < <(measure "${dotCmd[@]}"); dw+=("$w"); dc+=("$c")
    done
    local mrw mrc mdw mdc
    mrw=$(printf '%s\n' "${rw[@]}" | median); mrc=$(printf '%s\n' "${rc[@]}" | median)
    mdw=$(printf '%s\n' "${dw[@]}" | median); mdc=$(printf '%s\n' "${dc[@]}" | median)
    printf '%-22s rgfa-cli %6d ms wall %6d ms cpu | dot %6d ms wall %6d ms cpu | ratio wall %s cpu %s\n' \
        "$name" "$mrw" "$mrc" "$mdw" "$mdc" "$(ratio "$mrw" "$mdw")" "$(ratio "$mrc" "$mdc")"
}

echo "medians of $runs runs (batch: $batchRuns runs of $batch files), rgfa-cli and dot in turn"
compare "default grammar" "$runs" "$cli" render default.rg-fa -o out/default.png -- \
    dot -Tpng default.dot -o out/default.dot.png
compare "26-rule grammar" "$runs" "$cli" render rules26.rg-fa -o out/rules26.png -- \
    dot -Tpng rules26.dot -o out/rules26.dot.png
compare "batch of $batch" "$batchRuns" "$cli" render files/batch*.rg-fa --out-dir out -- dotBatch
