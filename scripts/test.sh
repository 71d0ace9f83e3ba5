#!/usr/bin/env bash
# Checks that Qt stays inside platform/ and that each folder includes only from the layers below
# it (and that this check finds a call planted across them), installs the packages, builds the
# program and its tests with the address and undefined-behaviour checkers (build-tests), and runs
# every test headless, while the style check (scripts/check-style.sh) runs beside the build and
# the tests. Reports both, so that neither hides the other, and exits non-zero when either fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/check-qt-layer.sh
bash scripts/check-layers.sh
bash tests/scripts/check-layers-test.sh
bash scripts/install-packages.sh --style
build=build-tests
cmake --preset tests
# The benchmarks build in a folder of their own without the checkers (README). Configuring it
# lets the style check read their compile commands, and so compile them, at no build's cost.
cmake --preset bench >/dev/null

# The style check reads the meta-object code that some sources include; nothing else needs to be
# built before it starts. It yields the processors to the build and the tests.
mapfile -t generated < <(ninja -C "$build" -t targets | sed -n 's/^\([^/]*_autogen\): phony$/\1/p')
[ ${#generated[@]} -eq 0 ] || cmake --build "$build" --target "${generated[@]}"
style_log="$build/style.log"
setsid nice -n 10 bash scripts/check-style.sh "$build" build-bench >"$style_log" 2>&1 &
style_pid=$!
trap 'kill -- -"$style_pid" 2>/dev/null || true' EXIT

source scripts/tests-beside-style.sh
run_tests --
report_style "Style check (clang-format, clang-tidy):"

echo
echo "Summary"
[ "$style_status" -eq 0 ] && echo "style check: passed" || echo "style check: FAILED (findings above)"
report_failing_tests
# CTest's own closing line comes last.
grep -E '^[0-9]+% tests passed' "$tests_log" 2>/dev/null || echo "tests: none ran (see the build's errors above)"
exit "$status"
