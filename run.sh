#!/usr/bin/env bash
# Installs what is missing, builds Release and plays Skyswarm. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" Release "$root/build/release" >/dev/null
exec "$root/build/release/skyswarm" --assets "$root/assets" "$@"
