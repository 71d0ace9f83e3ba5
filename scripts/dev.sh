#!/usr/bin/env bash
# The developer's loop: builds in build-tests only what the tests of the changed folders need
# (incrementally, through ccache where it is installed), runs those tests, and checks the layout
# and the clang-tidy findings of the changed lines beside them (scripts/check-style-changes.sh).
# Changed means differing from BASE (default HEAD, what is not committed yet; `main` takes in the
# whole branch), untracked files included. A folder's tests are those of the same folder under
# tests/ (grid/core/X.cpp and tests/grid/core/XTest.cpp both run the tests of tests/grid/core), of
# every folder inside it (platform/ runs all platform tests), fuzz/ runs the seed replays and
# tests/e2e the end-to-end test. Exits non-zero when the build, a test or the style check fails.
# scripts/test.sh stays the check of everything.
# Usage: scripts/dev.sh [BASE]
set -euo pipefail
cd "$(dirname "$0")/.."
base="${1:-HEAD}"
build=build-tests
bash scripts/install-packages.sh --style
[ -f "$build/build.ninja" ] || cmake --preset tests
# Configures again only if a CMake file or a folder's list of sources changed.
ninja -C "$build" build.ninja >/dev/null

style_log=$(mktemp)
trap 'rm -f "$style_log"' EXIT
bash scripts/check-style-changes.sh "$base" "$build" >"$style_log" 2>&1 &
style_pid=$!

mapfile -t changed < <({ git diff --name-only "$base" --; git ls-files --others --exclude-standard; } | sort -u)
# The first line: the labels of the tests to run, as a CTest pattern (empty when none); then the
# targets those tests need built. Read into a variable first, so that a failure here stops the loop.
selection_text=$(python3 - "$build" "${changed[@]}" <<'PYTHON'
import json, os, subprocess, sys
build, changed = os.path.abspath(sys.argv[1]), sys.argv[2:]
listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                         check=True, capture_output=True, text=True).stdout
folders = {os.path.dirname(path.removeprefix("tests/")) for path in changed}

def covers(label, folder):
    return folder != "" and (label == folder or folder.startswith(label + "/") or label.startswith(folder + "/"))

labels, targets = set(), set()
for test in json.loads(listing)["tests"]:
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    chosen = [label for label in properties.get("LABELS", []) if any(covers(label, f) for f in folders)]
    if not chosen:
        continue
    labels.update(chosen)
    # A test program names itself as the file it requires: CTest lists no command for a program not
    # built yet. A test run by another program (the end-to-end test) needs the whole build.
    program = (properties.get("REQUIRED_FILES") or test.get("command") or [""])[0]
    targets.add(os.path.relpath(program, build) if program.startswith(build + "/") else "all")
print("^(" + "|".join(sorted(labels)) + ")$" if labels else "")
for target in sorted(targets):
    print(target)
PYTHON
)
mapfile -t selection <<<"$selection_text"
labels="${selection[0]}"
targets=("${selection[@]:1}")

source scripts/tests-beside-style.sh
if [ -z "$labels" ]; then
  echo "No tests cover the changed files."
else
  run_tests "${targets[@]}" -- -L "$labels"
fi
report_style "Style of the changed lines (clang-format, clang-tidy):"
report_failing_tests
[ -f "$tests_log" ] && grep -E '^[0-9]+% tests passed' "$tests_log" | tail -n 1
exit "$status"
