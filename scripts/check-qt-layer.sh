#!/usr/bin/env bash
# Qt stays inside platform/: the program's own code (app/ and grid/) includes neither a Qt header
# nor a platform header that brings Qt in. Tests and benchmarks drive Qt themselves and are not
# checked. Prints each offending include and exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

qt_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]Qt?[A-Za-z]'
platform_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"(platform/[^"]+)"'

# The platform headers that include Qt, directly or through other platform headers.
declare -A with_qt=()
while IFS= read -r header; do with_qt["$header"]=1; done < <(grep -rlE "$qt_include" platform --include='*.h' || true)
changed=1
while [[ $changed == 1 ]]; do
  changed=0
  while IFS= read -r header; do
    [[ -n ${with_qt[$header]:-} ]] && continue
    while IFS= read -r included; do
      if [[ -n ${with_qt[$included]:-} ]]; then
        with_qt["$header"]=1
        changed=1
        break
      fi
    done < <(sed -nE "s|$platform_include.*|\1|p" "$header")
  done < <(find platform -name '*.h' | sort)
done

status=0
while IFS= read -r file; do
  while IFS=: read -r line text; do
    echo "$file:$line: Qt outside platform/: $text"
    status=1
  done < <(grep -nE "$qt_include" "$file" || true)
  while IFS=: read -r line text; do
    included=$(sed -nE "s|$platform_include.*|\1|p" <<<"$text")
    if [[ -n ${with_qt[$included]:-} ]]; then
      echo "$file:$line: $included brings Qt outside platform/"
      status=1
    fi
  done < <(grep -nE "$platform_include" "$file" || true)
done < <(find app grid -name '*.cpp' -o -name '*.h' | sort)
exit $status
