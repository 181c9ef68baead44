#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs each
# for a fixed time on its seed corpus:  bash scripts/fuzz.sh [SECONDS per target, default 60] [TARGET...]
# Targets: scene settings replay sims. New inputs found go to build/fuzz/corpus/<target>; a crash is
# saved as build/fuzz/crash-<target>-* and the script exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scene settings replay sims)

bash scripts/deps.sh clang libclang-rt-14-dev

cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j"${FUZZ_JOBS:-4}" --target $(printf 'fuzz_%s ' "${targets[@]}")
status=0
for t in "${targets[@]}"; do
  work="build/fuzz/corpus/$t"
  mkdir -p "$work"
  echo "== fuzz_$t for ${seconds} s"
  ASAN_OPTIONS=detect_leaks=1 "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=1048576 -artifact_prefix="build/fuzz/crash-$t-" -print_final_stats=1 "$work" "fuzz/corpus/$t" 2>&1 |
    grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|artifact)" || true
  if ls build/fuzz/crash-"$t"-* >/dev/null 2>&1; then
    echo "fuzz_$t: crash saved as $(ls build/fuzz/crash-"$t"-* | head -1)"
    status=1
  fi
done
exit $status
