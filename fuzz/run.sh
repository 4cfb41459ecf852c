#!/usr/bin/env bash
# Runs both fuzz targets at once for SECONDS, with WORKERS processes in all (one a core
# makes the most of the machine), shared between the targets, starting from the committed
# seeds plus what earlier runs found (kept in BUILD/corpus). Crashes do not stop a run;
# they are collected in BUILD/artifacts/<target>/ and listed at the end, and the script
# fails when there is any. At the end it tells how many inputs each target ran, and how
# many a second.
# Usage: fuzz/run.sh BUILD SECONDS WORKERS
set -euo pipefail
build=$1 seconds=$2 workers=$3
here=$(cd "$(dirname "$0")" && pwd)
targets=(fuzz_saved_game fuzz_prefs_file)
# The saved game takes the larger share: an input of it plays a game, one of the
# preference file only opens a store.
(( workers >= 2 )) || workers=2
saved_workers=$(( (workers * 2 + 2) / 3 ))
declare -A share=([fuzz_saved_game]=$saved_workers [fuzz_prefs_file]=$(( workers - saved_workers )))

pids=()
for target in "${targets[@]}"; do
  dict="$here/${target#fuzz_}.dict"
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
  "$build/fuzz/$target" -fork="${share[$target]}" -ignore_crashes=1 -max_total_time="$seconds" -timeout=30 \
    -dict="$dict" -artifact_prefix="$build/artifacts/$target/" -print_final_stats=1 \
    "$build/corpus/$target" "$here/corpus/$target" >"$build/$target.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

found=0 total=0
for target in "${targets[@]}"; do
  last=$(grep -E '^#[0-9]+: ' "$build/$target.log" | tail -1 || true)
  inputs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"${last:-#0: }")
  total=$(( total + inputs ))
  echo "$target: ${share[$target]} workers, $inputs inputs, $(( inputs / seconds )) a second; $last"
  for artifact in "$build/artifacts/$target"/*; do
    [ -e "$artifact" ] || continue
    echo "  found: $artifact (reproduce: VORNEL_FUZZ_LOG=1 $build/fuzz/$target $artifact)"
    found=1
  done
done
echo "both targets: $total inputs in $seconds s, $(( total / seconds )) a second"
exit "$found"
