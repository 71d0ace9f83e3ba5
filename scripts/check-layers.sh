#!/usr/bin/env bash
# The folders' layers: each folder includes only from the folders below it, so that the grid's
# cell store can be read and changed without the view or the input, and the grid without the
# application. Also keeps the README's map of the folders true: every source folder is on the
# map and every file the map names exists. Prints each breach and exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the folders it must not include from.
declare -A forbidden=(
  [platform]="grid app"
  [grid/core]="grid/exchange app"
  [grid/formula]="grid/exchange app"
  [grid/exchange]="app"
  [grid/core/store]="grid/core/view grid/core/input grid/core/selection"
)
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
status=0
for folder in "${!forbidden[@]}"; do
  while IFS=: read -r file line text; do
    included=$(sed -nE "s|$include.*|\1|p" <<<"$text")
    for below in ${forbidden[$folder]}; do
      if [[ $included == "$below"/* ]]; then
        echo "$file:$line: $folder must not include $included"
        status=1
      fi
    done
  done < <(grep -rnE "$include" "$folder" --include='*.h' --include='*.cpp' || true)
done

# The README's map: a line "- `folder/` ..." for every folder that holds sources, and every
# `path` it names exists.
map=$(sed -n '/^## Developer map/,/^## /p' README.md)
while IFS= read -r folder; do
  grep -qF "\`$folder/\`" <<<"$map" || { echo "README.md: the developer map leaves out $folder/"; status=1; }
done < <(find app grid platform -name '*.cpp' -printf '%h\n' | sort -u)
while IFS= read -r named; do
  [ -e "$named" ] || { echo "README.md: the developer map names $named, which does not exist"; status=1; }
done < <(grep -oE '`[a-z][A-Za-z0-9_./-]*/[A-Za-z0-9_./-]*`' <<<"$map" | tr -d '`')
exit $status
