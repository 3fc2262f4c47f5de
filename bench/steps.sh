#!/bin/sh
# What --steps costs: each command on the largest grammars the conversions take, with and
# without --steps, best of five runs each. Usage: bench/steps.sh [build/src/cli/rgfa-cli]
set -eu
cli=${1:-build/src/cli/rgfa-cli}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# (a|b)*a(a|b)^8: the largest of its family the subset construction completes, 512 states.
{
    echo 'S->aS|bS|aA'
    for i in 1 2 3 4 5 6 7 8; do
        from=$(printf "\\$(printf '%03o' $((64 + i)))")
        to=$(printf "\\$(printf '%03o' $((65 + i)))")
        echo "$from->a$to|b$to"
    done
    echo 'I->#'
} >"$dir/blowup8"
# A chain of 990 letters: 991 states, told apart one letter a round.
printf 'S->%s\n' "$(printf 'a%.0s' $(seq 990))" >"$dir/chain990"
# A chain of 300 letters: the rounds and the eliminations all within the steps' length.
printf 'S->%s\n' "$(printf 'a%.0s' $(seq 300))" >"$dir/chain300"

best() {
    best=
    for _ in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        took=$((($(date +%s%N) - start) / 1000))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    echo "$best"
}

printf '%-10s %-14s %10s %10s %6s %s\n' grammar command without/us with/us ratio steps
for grammar in blowup8 chain990 chain300; do
    for command in dfa "dfa --minimal" regex; do
        # shellcheck disable=SC2086
        without=$(best "$cli" $command "$dir/$grammar")
        # shellcheck disable=SC2086
        with=$(best "$cli" $command "$dir/$grammar" --steps)
        # shellcheck disable=SC2086
        if "$cli" $command "$dir/$grammar" --steps >"$dir/out" 2>"$dir/err"; then
            shown="$(wc -c <"$dir/out") bytes"
        else
            shown="refused: $(cut -c1-60 "$dir/err" | sed 's/.*: //')"
        fi
        ratio=$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.2f", a / b }')
        printf '%-10s %-14s %10s %10s %6s %s\n' "$grammar" "$command" "$without" "$with" \
            "$ratio" "$shown"
    done
done
