#!/usr/bin/env bash
# Fuzzes every input that reaches the program from outside. Builds the libFuzzer harnesses of
# fuzz/ with clang and the address and undefined-behaviour checkers in build-fuzz/, makes their
# seed corpora with the program's own writers, and runs every harness for SECONDS (default 600),
# at most three at once. Each corpus grows in build-fuzz/corpus/<harness> and is kept for the
# next run. Exits non-zero when any harness found a crash, a leak, a hang (60 s) or a memory
# blow-up (2.5 GB), naming every file that reproduces one (build-fuzz/findings/<harness>/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
parallel_runs=3
bash scripts/install-packages.sh clang libclang-rt-dev

build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DKP_FUZZ=ON -DKP_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
# The harnesses' scratch files, and those of runs a finding ended, stay inside the build folder.
export TMPDIR="$PWD/$build/tmp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1"

seeds="$build/seeds"
rm -rf "$seeds" "$build/findings" "$build/logs" "$TMPDIR"
mkdir -p "$TMPDIR"
"$build/fuzz/fuzz_seeds" "$seeds"
mkdir -p "$build/logs"

# One harness for the whole time. libFuzzer runs the inputs in a child process, so that a finding
# is kept and the run goes on to find the others.
run_harness() {
  local name="$1"
  local corpus="$build/corpus/$name" findings="$build/findings/$name"
  local options=()
  [ -f "$seeds/${name%_fuzzer}.dict" ] && options+=("-dict=$seeds/${name%_fuzzer}.dict")
  mkdir -p "$corpus" "$findings"
  "$build/fuzz/$name" "${options[@]}" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2560 -artifact_prefix="$findings/" \
    "$corpus" "$seeds/$name" >"$build/logs/$name.log" 2>&1 || true
}

harnesses=()
for program in "$build"/fuzz/*_fuzzer; do harnesses+=("$(basename "$program")"); done
running=0
for name in "${harnesses[@]}"; do
  echo "fuzzing $name for ${seconds}s"
  run_harness "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel_runs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
for name in "${harnesses[@]}"; do
  # The last statistics line: executions run, coverage (cov) and features (ft) reached.
  stats=$(grep -E '^#[0-9]+' "$build/logs/$name.log" | tail -n 1 || true)
  echo "$name: ${stats:-no statistics, see $build/logs/$name.log}"
  for finding in "$build/findings/$name"/*; do
    [ -e "$finding" ] || continue
    # An input slower than libFuzzer's report threshold, but within the time limit, is no fault.
    if [[ "$(basename "$finding")" == slow-unit-* ]]; then
      echo "  slow input: $finding"
      continue
    fi
    echo "  FINDING: $finding"
    status=1
  done
done
exit "$status"
