#!/usr/bin/env bash
# Installs the Debian packages Skyswarm needs to build, run and test.
# With --web, also what the browser build needs: emscripten, chromium, Bullet's source and the
# browser-test driver (scripts/fetch-web-deps.sh, into build/web-deps).
# Idempotent: does nothing (and prints nothing) when everything is present.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

web=0
for arg in "$@"; do
  case "$arg" in
    --web) web=1 ;;
    *) echo "usage: scripts/install-deps.sh [--web]" >&2; exit 2 ;;
  esac
done

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libx11-dev libepoxy-dev libgl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev libbullet-dev nlohmann-json3-dev libstb-dev libimgui-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core xvfb xauth xdotool valgrind
  clang-14 libclang-rt-14-dev
)
if [ "$web" -eq 1 ]; then
  PACKAGES+=(emscripten chromium dpkg-dev xz-utils)
  # npm may come with a Node.js of its own rather than from Debian's package.
  if ! command -v npm >/dev/null 2>&1; then PACKAGES+=(npm); fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ "$web" -eq 1 ]; then "$root/scripts/fetch-web-deps.sh"; fi
