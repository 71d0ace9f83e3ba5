#!/usr/bin/env bash
# Names the GoogleTest tests that failed in the last CTest run of a build folder (default
# build-tests), beside the CTest test that ran them: each test that failed, and the test that was
# running when its program stopped short (a sanitizer's report, a crash, CTest's time limit).
set -euo pipefail
cd "$(dirname "$0")/.."
log="${1:-build-tests}/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Test: / { program = $3; running = "" }
  /^\[ RUN      \] / { running = $4 }
  /^\[       OK \] / { running = "" }
  /^\[  FAILED  \] .*\([0-9]+ ms\)$/ { name = $4; sub(/,$/, "", name); print program ": " name; running = "" }
  /^<end of output>$/ { if (running != "") print program ": " running " (stopped while running)"; running = "" }
' "$log"
