#!/usr/bin/env bash
# Builds the fuzz targets in the sanitized test build and runs each over its
# seed corpus.
#   scripts/fuzz.sh                 a short fixed run of every target (test.sh)
#   scripts/fuzz.sh --runs N        N inputs per target
#   scripts/fuzz.sh --seconds S     S seconds per target
#   scripts/fuzz.sh --runs N --seconds S   whichever limit comes first
#   scripts/fuzz.sh ... TARGET...   only the named targets
# The targets run one after another under nice, since the machine is shared.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
veko_install_deps

limit=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit+=(-runs="$2"); shift 2 ;;
    --seconds) limit+=(-max_total_time="$2"); shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
given_limit=${#limit[@]}
[ ${#limit[@]} -gt 0 ] || limit=(-runs=3000)
# Targets whose every input builds a whole document, or sets up DTLS sessions,
# get fewer runs by default.
declare -A short_runs=([fuzz_workbook]=200 [fuzz_dtls]=200)

dir=build-test
if [ ${#targets[@]} -gt 0 ]; then
  veko_build_tests "$dir" fuzz_seeds "${targets[@]}"
else
  veko_build_tests "$dir" fuzz_all
fi

corpus="$dir/corpus"
export QT_QPA_PLATFORM=offscreen
veko_sanitizer_env
# Full stacks, so that the suppressions of Qt's own leaks see Qt's frames.
export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
"$dir/fuzz/fuzz_seeds" "$corpus"
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$dir"/fuzz/fuzz_*; do
    name=$(basename "$t")
    [ "$name" = fuzz_seeds ] || [ ! -x "$t" ] || [ -d "$t" ] && continue
    targets+=("$name")
  done
fi
failed=0
for name in "${targets[@]}"; do
  mkdir -p "$corpus/$name" "$dir/findings/$name"
  # The targets leave their scratch folders behind at exit; keep them here.
  export TMPDIR="$PWD/$dir/tmp/$name"
  rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
  run_limit=("${limit[@]}")
  if [ "$given_limit" -eq 0 ] && [ -n "${short_runs[$name]:-}" ]; then
    run_limit=(-runs="${short_runs[$name]}")
  fi
  echo "== $name ${run_limit[*]}"
  if ! nice -n 10 "$dir/fuzz/$name" "${run_limit[@]}" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$dir/findings/$name/" "$corpus/$name" 2>"$dir/$name.log"; then
    echo "FAILED: $name (see $dir/$name.log and $dir/findings/$name/)"
    tail -30 "$dir/$name.log"
    failed=1
  else
    grep -E '^Done|#[0-9]+.*DONE' "$dir/$name.log" | tail -1
  fi
done
exit $failed
