#!/usr/bin/env bash
# Configures and builds Skyswarm.
# Usage: scripts/build.sh [Release|RelWithDebInfo|Debug] [build-dir] [cmake options for a new build-dir...]
# run.sh and test.sh share the default folder, build/main, so the second of them only relinks.
# Progress is one counter line on a terminal (a line every tenth of the way otherwise); compiler
# messages are shown in full.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
type="${1:-RelWithDebInfo}"
dir="${2:-$root/build/main}"
shift $(($# < 2 ? $# : 2))
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
  echo "Configuring the $type build in ${dir#$root/}" >&2
  if ! log="$(cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$type" "$@" 2>&1)"; then
    echo "$log" >&2
    rm -f "$dir/CMakeCache.txt"
    exit 1
  fi
fi
# Paths under the checkout are hashed relative to it, so every clone and worktree shares the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export NINJA_STATUS="[%f/%t] "
jobs="$(nproc 2>/dev/null || echo 2)"
tty=0
if [ -t 2 ]; then tty=1; fi
set +e
cmake --build "$dir" --parallel "$jobs" 2>&1 | awk -v tty="$tty" -v what="Building ${dir#$root/}" '
  function progress(done, total,   step) {
    if (total <= 0) return
    if (tty) { printf "\r%s: %d/%d", what, done, total > "/dev/stderr"; open = 1; return }
    step = int(done * 10 / total)
    if (step > last) { printf "%s: %d/%d\n", what, done, total > "/dev/stderr"; last = step }
  }
  BEGIN { last = -1; open = 0 }
  /^\[[0-9]+\/[0-9]+\] / { split(substr($1, 2), n, "/"); progress(n[1] + 0, n[2] + 0); next }
  /^\[ *[0-9]+%\] / { p = substr($0, 2, index($0, "%") - 2) + 0; progress(p, 100); next }
  /^ninja: no work to do/ { next }
  { if (open) { printf "\n" > "/dev/stderr"; open = 0 } print > "/dev/stderr" }
  END { if (open) printf " done\n" > "/dev/stderr" }'
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then echo "The build failed (status $status); the messages above say why." >&2; fi
exit "$status"
