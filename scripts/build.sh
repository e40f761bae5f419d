#!/usr/bin/env bash
# Configures and builds Skyswarm.  Usage: scripts/build.sh [Release|RelWithDebInfo|Debug] [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
type="${1:-RelWithDebInfo}"
dir="${2:-$root/build/$(echo "$type" | tr '[:upper:]' '[:lower:]')}"
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$type" >/dev/null
fi
# Paths under the checkout are hashed relative to it, so every clone and worktree shares the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --build "$dir" --parallel "$jobs"
