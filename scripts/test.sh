#!/usr/bin/env bash
# Installs the packages, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# checks the style of the tree and runs every test headless. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/check-qt-layer.sh
bash scripts/install-packages.sh clang-format clang-tidy
build=build-tests
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKP_SANITIZE=ON -DKP_TESTS=ON -DKP_BENCH=ON
cmake --build "$build" --parallel "$(nproc)"
bash scripts/check-style.sh "$build"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
