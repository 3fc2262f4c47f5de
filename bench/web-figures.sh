#!/usr/bin/env bash
# The page's figures (a report, never a test): cold open, keystroke to picture, bytes before
# the first picture, axe-core, and Lighthouse's performance, accessibility and best practices,
# all in Debian's chromium against the page served from the loopback address.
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
url="http://127.0.0.1:$port/"
flags="--headless=new"
[ "$(id -u)" -eq 0 ] && flags="$flags --no-sandbox"
report=$(mktemp)
CHROME_PATH=$(command -v chromium) "$root/bench/web/node_modules/.bin/lighthouse" "$url" --quiet \
    --chrome-flags="$flags" --only-categories=performance,accessibility,best-practices \
    --output=json --output-path="$report"
node -e '
const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
const c = r.categories;
console.log(`Lighthouse performance ${Math.round(c.performance.score * 100)}, accessibility ${Math.round(c.accessibility.score * 100)}, best practices ${Math.round(c["best-practices"].score * 100)}`);
for (const id of Object.keys(r.audits)) {
  const a = r.audits[id];
  if (a.score !== null && a.score < 1 && a.scoreDisplayMode !== "informative" && a.scoreDisplayMode !== "manual") console.log(`  below full: ${id} (${a.score})`);
}' "$report"
rm -f "$report"
