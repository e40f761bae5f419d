#!/usr/bin/env bash
# Runs the asset-load fuzzer for a while on a seed corpus made from the shipped assets.
#   tests/fuzz/run.sh FUZZER ASSETS_DIR WORK_DIR SECONDS [more libFuzzer options]
# Inputs found to crash are left in WORK_DIR as crash-* (libFuzzer prints how to replay them);
# the corpus grown in WORK_DIR/corpus is reused by the next run, unless SKYSWARM_FUZZ_FRESH=1
# (the CTest entry) starts each run from the seeds alone, so that it always takes the same time.
set -euo pipefail
fuzzer="$(realpath "$1")" assets="$(realpath "$2")" work="$(realpath -m "$3")" seconds="$4"
shift 4
seeds="$work/seeds"
rm -rf "$seeds"
if [ "${SKYSWARM_FUZZ_FRESH:-0}" = 1 ]; then rm -rf "$work/corpus"; fi
mkdir -p "$seeds" "$work/corpus"

# One seed per shipped file, and one per folder holding all its files while that stays small.
n=0
while IFS= read -r -d '' file; do
  rel="${file#"$assets"/}"
  n=$((n + 1))
  { printf '=== %s\n' "$rel"; cat "$file"; } >"$seeds/file-$n"
done < <(find "$assets" -name '*.json' -type f -print0 | sort -z)
while IFS= read -r -d '' dir; do
  out="$seeds/folder-$(basename "$dir")"
  while IFS= read -r -d '' file; do
    { printf '=== %s\n' "${file#"$assets"/}"; cat "$file"; printf '\n'; } >>"$out"
  done < <(find "$dir" -name '*.json' -type f -print0 | sort -z)
  if [ "$(stat -c %s "$out" 2>/dev/null || echo 0)" -gt 65536 ]; then rm -f "$out"; fi
done < <(find "$assets" -mindepth 1 -maxdepth 1 -type d -print0 | sort -z)

cd "$work"
exec "$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$@" "$work/corpus" "$seeds"
