#!/usr/bin/env bash
# Installs what is missing, builds and plays Skyswarm. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/install-deps.sh"
if [ ! -x "$root/build/main/skyswarm" ]; then
  echo "Building Skyswarm for the first time; this takes a few minutes." >&2
fi
"$root/scripts/build.sh" RelWithDebInfo "$root/build/main"
exec "$root/build/main/skyswarm" --assets "$root/assets" "$@"
