#!/usr/bin/env bash
# Installs what is missing, builds RG-FA and runs every test: once as built, and once more
# under AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the run; then
# the page, built for WebAssembly and tried in headless chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== build and test"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DRGFA_SANITIZE=ON -DRGFA_BUILD_BENCH=OFF
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

echo "== fuzz each target briefly"
bash "$root/scripts/fuzz.sh" 30

echo "== the page: the core for WebAssembly, the page and its tests in headless chromium"
web_start=$SECONDS
bash "$root/scripts/web.sh" test
echo "the page's build and tests took $((SECONDS - web_start)) s"
