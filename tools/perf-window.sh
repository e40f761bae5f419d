#!/usr/bin/env bash
# Plays the game in a window under a virtual display for a fixed time with a scripted finger
# and prints the game's --stats line (frames, fps, frame times, CPU per frame of the main
# thread and of the others, peak memory, start-up times).
#
#   tools/perf-window.sh [--seconds N] [--size WxH] [--still S] [--hardware] [-- game options]
#
# --seconds N   how long the finger plays (default 20)
# --size WxH    window size (default 540x960)
# --still S     then freezes the picture (F2, developer key) and measures S more seconds of a
#               still screen: "still: X% of a core over S s"
# The run's seed is fixed (7) so that runs compare; a --seed among the game options wins.
# --hardware    leaves the GL driver alone; by default Mesa's software rasteriser is forced
#               (LIBGL_ALWAYS_SOFTWARE=1), the reference for the figures. LP_NUM_THREADS, if
#               set, limits its threads.
# Needs the game built (scripts/build.sh), Xvfb and xdotool (scripts/install-deps.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${SKYSWARM_BIN:-$root/build/main/skyswarm}"
seconds=20
size=540x960
still=0
software=1
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --still) still="$2"; shift 2 ;;
    --hardware) software=0; shift ;;
    --) shift; extra=("$@"); break ;;
    *) echo "perf-window.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "perf-window.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
[ -x "$game" ] || { echo "perf-window.sh: no game at $game (scripts/build.sh builds it)" >&2; exit 1; }
if [ "$software" = 1 ]; then export LIBGL_ALWAYS_SOFTWARE=1; fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The finger, as one xdotool command line: find the window, press in its lower half (the first
# touch starts the run), then circle with a point every 50 ms for the whole time.
w="${size%x*}"
h="${size#*x}"
awk -v w="$w" -v h="$h" -v steps="$((seconds * 20))" 'BEGIN {
  cx = int(w / 2); cy = int(h * 7 / 10); r = int(w / 5)
  printf "search --sync --onlyvisible --name ^Skyswarm$ mousemove --window %%1 %d %d mousedown 1", cx, cy - r
  for (i = 1; i <= steps; i++) {
    a = i * 6.2831853 / 100
    printf " sleep 0.05 mousemove --window %%1 %d %d", cx + r * sin(a), cy - r * cos(a)
  }
  printf " mouseup 1\n"
}' >"$work/finger"

cat >"$work/inner.sh" <<'EOF'
set -euo pipefail
work="$1"; game="$2"; size="$3"; still="$4"; shift 4
"$game" --dev --stats --seed 7 --size "$size" "$@" >"$work/out" 2>"$work/err" &
pid=$!
if ! timeout 30 xdotool search --sync --onlyvisible --name '^Skyswarm$' >/dev/null; then
  echo "perf-window.sh: the game opened no window" >&2
  cat "$work/err" >&2
  kill -TERM "$pid" 2>/dev/null || true
  exit 1
fi
# shellcheck disable=SC2046
xdotool $(cat "$work/finger")
if [ "$still" != 0 ]; then
  xdotool search --onlyvisible --name '^Skyswarm$' key --window %1 F2
  sleep 1
  hz="$(getconf CLK_TCK)"
  before="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
  sleep "$still"
  after="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
  awk -v a="$after" -v b="$before" -v hz="$hz" -v s="$still" \
    'BEGIN { printf "still: %.1f%% of a core over %s s\n", (a - b) / hz / s * 100, s }'
fi
kill -TERM "$pid"  # SDL turns it into a quit: the game prints its line and exits
wait "$pid" || true
grep '^stats:' "$work/out" || { echo "perf-window.sh: the game printed no stats line" >&2; cat "$work/err" >&2; exit 1; }
EOF
xvfb-run -a -s "-screen 0 1080x1920x24" bash "$work/inner.sh" "$work" "$game" "$size" "$still" "${extra[@]}"
