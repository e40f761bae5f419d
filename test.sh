#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite. Non-zero exit on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" RelWithDebInfo "$root/build/main"
jobs="$(nproc 2>/dev/null || echo 2)"
cd "$root/build/main"
ctest --output-on-failure --parallel "$jobs" "$@"
