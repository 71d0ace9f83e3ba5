# Sourced by test.sh and dev.sh, which start a style check in the background (its process in
# style_pid, its output in style_log) and then build and run tests in the build folder `build`
# beside it. `status` ends non-zero when the build, a test or the style check failed.
status=0
tests_log="$build/tests.log"
rm -f "$tests_log"

# run_tests [TARGET...] -- [CTEST_ARGUMENT...]: builds the targets (none: everything), then runs
# the tests.
run_tests() {
  local targets=()
  while [ "$1" != "--" ]; do
    targets+=(--target "$1")
    shift
  done
  shift
  if cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"; then
    export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
    ctest --preset tests --parallel "$(nproc)" "$@" 2>&1 | tee "$tests_log" || status=1
  else
    status=1
  fi
}

# report_style TITLE: waits for the style check and shows its findings under TITLE.
report_style() {
  style_status=0
  wait "$style_pid" || style_status=$?
  echo
  echo "$1"
  cat "$style_log"
  [ "$style_status" -eq 0 ] || status=1
}

# report_failing_tests: names the tests that failed, when any did.
report_failing_tests() {
  if [ "$status" -ne 0 ] && [ -f "$tests_log" ]; then
    local failing
    failing=$(bash scripts/failing-tests.sh "$build")
    [ -z "$failing" ] || printf 'failing tests:\n%s\n' "$failing"
  fi
}
