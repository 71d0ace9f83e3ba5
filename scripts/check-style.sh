#!/usr/bin/env bash
# Checks the tree against its one style: every C++ file laid out as .clang-format says, and no
# finding of the .clang-tidy checks in any source file of a configured and built build folder
# (default build-tests; its compile_commands.json lists every file). Prints each finding and exits
# non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tests}
sources=(app bench fuzz grid platform tests)
find "${sources[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# Only the tree's own files: the build folder's generated sources are not ours to style.
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$PWD/($(IFS='|'; echo "${sources[*]}"))/" >"$log" 2>&1 || status=$?
sed -E 's/\x1b\[[0-9;]*m//g' "$log" |
  grep -vE '^(clang-tidy|[0-9]+ warnings? generated|Suppressed [0-9]+ warnings|Use -header-filter)' || true
[ "$status" -eq 0 ] && echo "clang-format and clang-tidy: no findings"
exit "$status"
