#!/usr/bin/env bash
# Builds the benchmarks in the plain optimised build and runs them, each pinned
# to one core so that the program and its reference share it.
#   scripts/bench.sh                 every benchmark
#   scripts/bench.sh NAME...         the named ones (list_page, csv_import, ...)
#   BENCH_CORE=3 scripts/bench.sh    the core to pin to (default 0)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
veko_install_deps
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in bench/*.cmake; do names+=("$(basename "$f" .cmake)"); done
fi
targets=()
for n in "${names[@]}"; do targets+=("bench_$n"); done
veko_build build "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
for n in "${names[@]}"; do
  echo "== $n"
  taskset -c "${BENCH_CORE:-0}" "build/bench/bench_$n"
done
