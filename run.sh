#!/usr/bin/env bash
# Installs what is missing, builds and plays Skyswarm. Arguments go to the game.
# ./run.sh --web [--lan] [--port N]: builds the browser version and serves it (this computer
# only, unless --lan).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "${1:-}" = "--web" ]; then
  shift
  "$root/scripts/install-deps.sh" --web
  "$root/scripts/build-web.sh"
  exec node "$root/scripts/serve-web.js" "$@" "$root/build/web"
fi
"$root/scripts/install-deps.sh"
if [ ! -x "$root/build/main/skyswarm" ]; then
  echo "Building Skyswarm for the first time; this takes a few minutes." >&2
fi
"$root/scripts/build.sh" RelWithDebInfo "$root/build/main"
exec "$root/build/main/skyswarm" --assets "$root/assets" "$@"
