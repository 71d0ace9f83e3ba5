#!/usr/bin/env bash
# Checks the tree against its one style: every C++ file laid out as .clang-format says, and no
# finding of the .clang-tidy checks in any source file that the given configured build folders
# compile (default build-tests; scripts/test.sh adds build-bench for the benchmarks). Files the
# build generates and the sources include (the meta-object code) must be there: run it on a built
# folder, or after building its *_autogen targets. Prints each finding of either check, and exits
# non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
builds=("${@:-build-tests}")
sources=(app bench fuzz grid platform tests)

status=0
find "${sources[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror || status=1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One compilation database over the build folders, each source file once, as clang reads it.
python3 scripts/tidy-commands.py "$work" "${builds[@]}"

# Only the tree's own files: the build folders' generated sources are not ours to style. Files
# found clean before, reading the same sources and headers, are not checked again.
python3 scripts/tidy-cached.py "$work" "^$PWD/($(IFS='|'; echo "${sources[*]}"))/" >"$work/tidy.log" 2>&1 || status=1
sed -E 's/\x1b\[[0-9;]*m//g' "$work/tidy.log" |
  grep -vE '^([0-9]+ warnings? generated|Suppressed [0-9]+ warnings|Use -header-filter)' || true
[ "$status" -eq 0 ] && echo "clang-format and clang-tidy: no findings"
exit "$status"
