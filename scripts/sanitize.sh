#!/usr/bin/env bash
# Builds Skyswarm with AddressSanitizer and UndefinedBehaviorSanitizer (SKYSWARM_SANITIZE=ON) in
# build/sanitize and runs every test there; arguments go to ctest. Any sanitizer report fails the
# test it comes from. Leaks inside the system's GL driver and D-Bus, which no program can free,
# are suppressed by scripts/sanitize.supp, and nothing else is.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/build/sanitize"
"$root/scripts/install-deps.sh"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  generator=()
  if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
  cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYSWARM_SANITIZE=ON \
    -DSKYSWARM_BENCH=OFF -DSKYSWARM_FUZZ=OFF >/dev/null
fi
"$root/scripts/build.sh" RelWithDebInfo "$dir"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
# The GL driver stays loaded for the whole run: unloaded when a GL test ends, what it keeps would
# show up as leaks of an unknown module that no suppression can name. (Mesa's DRI drivers are one
# file under many names, so one of them stands for all.)
driver=""
for lib in /usr/lib/*/dri/swrast_dri.so /usr/lib/*/libGLX_mesa.so.0 /usr/lib/*/libEGL_mesa.so.0; do
  if [ -f "$lib" ]; then driver="$driver${driver:+:}$lib"; fi
done
if [ -n "$driver" ]; then
  export LD_PRELOAD="$driver${LD_PRELOAD:+:$LD_PRELOAD}"
  ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
jobs="$(nproc 2>/dev/null || echo 2)"
cd "$dir"
ctest --output-on-failure --parallel "$jobs" "$@"
