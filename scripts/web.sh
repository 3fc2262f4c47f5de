#!/usr/bin/env bash
# Installs what the page needs and is missing (Debian's emscripten, Node.js and npm, chromium for
# its tests; the npm packages of web/package-lock.json with `npm ci`), builds the core for
# WebAssembly and the page, and serves it on http://127.0.0.1:8080 (loopback only).
#   scripts/web.sh [serve] [--port N]   build, then serve
#   scripts/web.sh build                build only (--build-only says the same)
#   scripts/web.sh test                 build, then try the page in headless chromium; its
#                                       exports are compared with build/src/cli/rgfa-cli's
#                                       (RGFA_CLI names another rgfa-cli)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=serve
port=8080
while [ $# -gt 0 ]; do
    case "$1" in
        serve | build | test) mode=$1 ;;
        --build-only) mode=build ;;
        --port) port=$2; shift ;;
        *) echo "scripts/web.sh: unknown argument $1 (serve, build, test, --port N)" >&2; exit 2 ;;
    esac
    shift
done
cli=${RGFA_CLI:-$root/build/src/cli/rgfa-cli}
if [ "$mode" = test ] && [ ! -x "$cli" ]; then
    echo "scripts/web.sh: the tests compare the page with $cli, which is not built" >&2
    exit 1
fi

packages=(emscripten chromium cmake ninja-build fonts-dejavu-core)
# Node.js may come from elsewhere with its own npm; Debian's are installed only when missing.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
bash "$root/scripts/install-deps.sh" "${packages[@]}"

# emscripten builds its system libraries into its cache on first use; a user who cannot write
# Debian's cache gets one of their own.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
    export EM_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/emscripten"
fi
# emscripten's tools load Debian's JavaScript packages (acorn), which a Node.js from elsewhere does
# not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S "$root/src/web" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-web"

cd "$root/web"
npm ci --no-audit --no-fund
npx tsc --noEmit -p .
node build.mjs
case "$mode" in
    serve) exec node serve.mjs "$port" ;;
    test) RGFA_CLI=$cli exec npm test --silent ;;
esac
