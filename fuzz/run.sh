#!/usr/bin/env bash
# Runs both fuzz targets at once for SECONDS each, WORKERS processes per target, starting
# from the committed seeds plus what earlier runs found (kept in BUILD/corpus). Crashes do
# not stop a run; they are collected in BUILD/artifacts/<target>/ and listed at the end,
# and the script fails when there is any.
# Usage: fuzz/run.sh BUILD SECONDS WORKERS
set -euo pipefail
build=$1 seconds=$2 workers=$3
here=$(cd "$(dirname "$0")" && pwd)

pids=()
for target in fuzz_saved_game fuzz_prefs_file; do
  dict="$here/${target#fuzz_}.dict"
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
  "$build/fuzz/$target" -fork="$workers" -ignore_crashes=1 -max_total_time="$seconds" -timeout=30 \
    -dict="$dict" -artifact_prefix="$build/artifacts/$target/" -print_final_stats=1 \
    "$build/corpus/$target" "$here/corpus/$target" >"$build/$target.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

found=0
for target in fuzz_saved_game fuzz_prefs_file; do
  echo "$target: $(grep -E '^#[0-9]+: ' "$build/$target.log" | tail -1)"
  for artifact in "$build/artifacts/$target"/*; do
    [ -e "$artifact" ] || continue
    echo "  found: $artifact (reproduce: VORNEL_FUZZ_LOG=1 $build/fuzz/$target $artifact)"
    found=1
  done
done
exit "$found"
