#!/usr/bin/env bash
# Lighthouse's scores for the page alone (a report, never a test; bench/web-figures.sh runs it
# after the other figures): desktop at 1366×768 and a phone at 390×844, in Russian and in
# English, every category. Lighthouse sits in bench/web with its own package-lock.json, apart
# from the page's packages, and drives Debian's chromium (CHROME_PATH, or chromium on PATH);
# nothing downloads a browser.
#   bench/lighthouse.sh [desktop|mobile] [ru|en]
#     RGFA_LIGHTHOUSE_JSON=DIR keeps each full report in DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/web.sh" build
(cd "$root/bench/web" && npm ci --no-audit --no-fund >/dev/null)
port=${RGFA_LIGHTHOUSE_PORT:-8094}
node "$root/web/serve.mjs" "$port" >/dev/null &
server=$!
trap 'kill "$server"' EXIT
sleep 1
node "$root/bench/lighthouse.mjs" "http://127.0.0.1:$port/" "$@"
