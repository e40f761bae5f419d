#!/usr/bin/env bash
# Builds the browser version into build/web (index.html, game.js, game.wasm, game.data, the
# manifest and icons), incrementally, with emscripten; its own build tree is build/web-build.
# Needs scripts/install-deps.sh --web; without it, says so and exits with status 77 (what the
# test suite counts as skipped). Usage: scripts/build-web.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="$root/build/web-deps"

if ! command -v em++ >/dev/null 2>&1 || [ ! -f "$deps/bullet-src/src/btBulletCollisionAll.cpp" ]; then
  echo "The browser build needs emscripten and Bullet's source: run scripts/install-deps.sh --web" >&2
  exit 77
fi
# Debian's emscripten finds its node modules (acorn, ...) there.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
exec "$root/scripts/build.sh" Release "$root/build/web-build" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DSKYSWARM_TESTS=OFF -DSKYSWARM_BENCH=OFF \
  -DSKYSWARM_WEB_DEPS="$deps" -DSKYSWARM_WEB_OUT="$root/build/web"
