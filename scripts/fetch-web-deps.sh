#!/usr/bin/env bash
# Fetches what the browser build needs besides Debian's packages, into build/web-deps:
#   bullet-src/   Bullet's source, from Debian's source packages (compiled by build-web.sh)
#   node/         puppeteer-core for the browser tests, without any browser download
# Bullet comes through an apt configuration of this folder's own that lists the source
# counterparts of the machine's package sources; the machine's own apt setup is left alone.
# Idempotent: prints nothing when everything is in place.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="${SKYSWARM_WEB_DEPS:-$root/build/web-deps}"
mkdir -p "$deps"

fetch_bullet() {
  local src="$deps/bullet-src"
  [ -f "$src/src/btBulletCollisionCommon.h" ] && return 0
  echo "Fetching Bullet's source from Debian's source packages into ${src#$root/}" >&2
  local apt="$deps/apt"
  rm -rf "$apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/download"
  # The same archives as the machine's binary sources, asked for their source packages.
  local f n=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$n-$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >"$apt/sources.list.d/$n-$(basename "$f")"
  done
  local opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
              -o "APT::Sandbox::User=$(id -un)" -qq)
  # A source without source packages (a third-party binary repository) only warns here; what
  # matters is whether Bullet is found below.
  apt-get "${opts[@]}" update >"$apt/update.log" 2>&1 || true
  if ! (cd "$apt/download" && apt-get "${opts[@]}" source --download-only bullet >"$apt/source.log" 2>&1); then
    cat "$apt/update.log" "$apt/source.log" >&2
    echo "Cannot fetch Bullet's source package (see above)." >&2
    return 1
  fi
  # apt checked the signed index and the files' hashes; dpkg-source checks them against the .dsc.
  local dsc
  dsc="$(ls "$apt/download"/bullet_*.dsc | head -n 1)"
  rm -rf "$apt/unpacked" "$src"
  if ! dpkg-source --no-copy -x "$dsc" "$apt/unpacked" >"$apt/unpack.log" 2>&1; then
    cat "$apt/unpack.log" >&2
    return 1
  fi
  mv "$apt/unpacked" "$src"
  rm -rf "$apt/download" "$apt/cache"
}

fetch_driver() {
  local node="$deps/node"
  local want
  want="$(sed -nE 's/.*"puppeteer-core": *"([^"]+)".*/\1/p' "$root/tests/web/package.json")"
  local have=""
  if [ -f "$node/node_modules/puppeteer-core/package.json" ]; then
    have="$(sed -nE 's/^ *"version": *"([^"]+)".*/\1/p' "$node/node_modules/puppeteer-core/package.json" | head -n 1)"
  fi
  [ "$have" = "$want" ] && return 0
  echo "Installing puppeteer-core $want into ${node#$root/} (no browser download)" >&2
  mkdir -p "$node"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$node/"
  # --ignore-scripts: nothing from the registry runs at install time, and no browser is fetched.
  (cd "$node" && PUPPETEER_SKIP_DOWNLOAD=1 NPM_CONFIG_UPDATE_NOTIFIER=false npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
}

fetch_bullet
fetch_driver
