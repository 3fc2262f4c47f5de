#!/usr/bin/env bash
# Times `rgfa-cli grade` on a class: one key and COUNT submissions in a folder (generated
# right-linear grammars of eight nonterminals over three letters, every fifth one the key itself,
# every fifth a regular expression), graded on every core. Prints each run, the median time of
# the run and the time per submission.
# Usage: bench/grade-class.sh [path-to-rgfa-cli] [count] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=$(realpath "${1:-$root/build/src/cli/rgfa-cli}")
count=${2:-500}
runs=${3:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p files/class
"$cli" generate --name key --seed 1 --kind right --clean --nonterminals 8 --terminals 3 >/dev/null
key="files/key (1).rg-fa"
made=0
seed=2
while [ "$made" -lt "$count" ]; do
    batch=$((count - made < 100 ? count - made : 100))
    "$cli" generate --name "class/s$seed" --count "$batch" --seed "$seed" --kind right --clean \
        --nonterminals 8 --terminals 3 >/dev/null
    made=$((made + batch))
    seed=$((seed + 1))
done
k=0
for f in files/class/*.rg-fa; do
    case $((k % 5)) in
    0) cp "$key" "$f" ;;
    1) rm "$f"; printf '(a|b)*a(a|b|c)(b|c)*\n' >"${f%.rg-fa}.re" ;;
    esac
    k=$((k + 1))
done

times=()
for run in $(seq "$runs"); do
    start=$(date +%s%N)
    status=0
    "$cli" grade "$key" files/class >"$work/out.txt" 2>"$work/err.txt" || status=$?
    end=$(date +%s%N)
    [ "$status" -le 1 ] || { cat "$work/err.txt"; exit 1; }
    ms=$(((end - start) / 1000000))
    times+=("$ms")
    echo "run $run: $ms ms for $(wc -l <"$work/out.txt") submissions"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
echo "median: $median ms on $(nproc) cores, $(awk -v m="$median" -v c="$count" \
    'BEGIN { printf "%.3f", m / c }') ms per submission"
