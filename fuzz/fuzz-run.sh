#!/usr/bin/env bash
# Fuzzes one target for a bounded time: fuzz-run.sh TARGET BUILD_DIR [SEEDS_DIR]
# New inputs are kept in BUILD_DIR/corpus/NAME, so later runs go on where earlier ones stopped;
# the seeds are read but never written. A crash leaves its input in BUILD_DIR/artifacts.
set -euo pipefail
target="$1"
build_dir="$2"
seeds="${3:-}"
name="$(basename "$target")"
seconds="${LX_FUZZ_SECONDS:-60}"
corpus="$build_dir/corpus/$name"
artifacts="$build_dir/artifacts"
mkdir -p "$corpus" "$artifacts"
dirs=("$corpus")
if [ -n "$seeds" ] && [ -d "$seeds" ]; then dirs+=("$seeds"); fi
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/$name-" "${dirs[@]}"
