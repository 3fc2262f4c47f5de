#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for the given number of
# seconds (default 30) over a scratch copy of its seed corpus; any crash, leak, sanitizer
# report, failed check or hang fails the run. The committed corpus is never written to.
# A longer hunt: scripts/fuzz.sh 600
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
targets=(analysis redraw filetext jflap)

export QT_QPA_PLATFORM=offscreen
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRGFA_FUZZ=ON -DRGFA_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
    echo "== fuzz_$target for ${seconds}s"
    mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
    cp -R "$root/fuzz/corpus/$target/." "$work/$target/corpus/"
    if ! ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 LSAN_OPTIONS=suppressions="$root/fuzz/lsan.supp" \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$root/build-fuzz/fuzz/fuzz_$target" -dict="$root/fuzz/rgfa.dict" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$work/$target/artifacts/" \
        "$work/$target/corpus" >"$work/$target/log" 2>&1; then
        tail -n 60 "$work/$target/log"
        for artifact in "$work/$target/artifacts"/*; do
            [ -e "$artifact" ] || continue
            mkdir -p "$root/build-fuzz/artifacts/$target"
            cp "$artifact" "$root/build-fuzz/artifacts/$target/"
            echo "fuzz_$target: kept $root/build-fuzz/artifacts/$target/$(basename "$artifact")"
        done
        echo "fuzz_$target failed" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$work/$target/log" || true
done
