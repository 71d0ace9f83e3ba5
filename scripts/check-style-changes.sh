#!/usr/bin/env bash
# The style check of scripts/check-style.sh on the changed lines only: the lines of C++ files that
# differ from BASE (default HEAD, i.e. what is not committed yet; untracked files count whole),
# laid out as .clang-format says and without a finding of the .clang-tidy checks, which read the
# compile commands of BUILD (default build-tests, configured), and for the benchmarks those of
# build-bench where it is configured. Prints each finding, and exits non-zero when there is one.
# Usage: scripts/check-style-changes.sh [BASE] [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
base="${1:-HEAD}"
build="${2:-build-tests}"
sources=(app bench fuzz grid platform tests)
cpp='.*\.(cpp|h)'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
changes="$work/changes.diff"
builds=("$build")
[ -f build-bench/compile_commands.json ] && builds+=(build-bench)
python3 scripts/tidy-commands.py "$work" "${builds[@]}"
git diff -U0 --no-color "$base" -- "${sources[@]}" >"$changes"
while IFS= read -r -d '' file; do
  git diff --no-index -U0 --no-color /dev/null "$file" >>"$changes" || true
done < <(git ls-files -z --others --exclude-standard -- "${sources[@]}")

status=0
layout=$(clang-format-diff -p1 -iregex "$cpp" <"$changes")
if [ -n "$layout" ]; then
  printf '%s\n' "$layout"
  status=1
fi
findings=$(clang-tidy-diff -p1 -iregex "$cpp" -path "$work" -quiet -j "$(nproc)" <"$changes" 2>&1 |
  sed -E 's/\x1b\[[0-9;]*m//g' |
  grep -vE '^(No relevant changes found\.|[0-9]+ warnings? generated|Suppressed [0-9]+ warnings|Use -header-filter|$)' || true)
if [ -n "$findings" ]; then
  printf '%s\n' "$findings"
  status=1
fi
[ "$status" -eq 0 ] && echo "clang-format and clang-tidy on the changed lines: no findings"
exit "$status"
