#!/usr/bin/env bash
# The page's figures (a report, never a test): cold open (loopback, and a phone's processor on
# 4G and slow 4G), key to picture, bytes before the first picture, axe-core, and Lighthouse's
# scores (bench/lighthouse.mjs: desktop and phone, Russian and English), all in Debian's
# chromium against the page served from the loopback address.
#   bench/web-figures.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/web.sh" build
(cd "$root/bench/web" && npm ci --no-audit --no-fund >/dev/null)
node "$root/bench/web-figures.mjs"
port=${RGFA_FIGURES_PORT:-8093}
node "$root/web/serve.mjs" "$port" >/dev/null &
server=$!
trap 'kill "$server"' EXIT
sleep 1
node "$root/bench/lighthouse.mjs" "http://127.0.0.1:$port/"
