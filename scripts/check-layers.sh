#!/usr/bin/env bash
# The folders' layers: each folder includes only from the folders below it, so that the grid's
# cell store can be read and changed without the view or the input, the grid without its formula
# engine, and the grid without the application. Also keeps the README's map of the folders true:
# every source folder is on the map and every file the map names exists. Prints each breach and
# exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the folders it must not include from. The class library's foundation (platform/system,
# classes and graphics) is below its controls, grids and printer, and the sheet model (grid/model),
# below the whole grid, uses only that foundation. Inside grid/core the order is input, view,
# selection, then lines and store, the grid's lines and cells, which include each other. The
# formula engine is built on the sheet model alone and reads a grid as a formula sheet; the grid
# reaches the engine only through the formula services the model declares
# (grid/model/FormulaServices.h).
declare -A forbidden=(
  [platform]="grid app"
  [platform/system]="platform/controls platform/grids platform/printers platform/office platform/web"
  [platform/classes]="platform/controls platform/grids platform/printers platform/office platform/web"
  [platform/graphics]="platform/controls platform/grids platform/printers platform/office platform/web"
  [grid/model]="grid/core grid/formula grid/exchange app platform/controls platform/grids platform/printers platform/office platform/web"
  [grid/core]="grid/formula grid/exchange app"
  [grid/formula]="grid/core grid/exchange app platform/controls platform/grids platform/printers platform/office platform/web"
  [grid/exchange]="app"
  [grid/core/store]="grid/core/view grid/core/input grid/core/selection"
  [grid/core/lines]="grid/core/view grid/core/input grid/core/selection"
  [grid/core/selection]="grid/core/view grid/core/input"
  [grid/core/view]="grid/core/input"
)
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
status=0
for folder in "${!forbidden[@]}"; do
  while IFS=: read -r file line text; do
    [[ $text =~ $include ]] || continue
    included=${BASH_REMATCH[1]}
    for below in ${forbidden[$folder]}; do
      if [[ $included == "$below"/* ]]; then
        echo "$file:$line: $folder must not include $included"
        status=1
      fi
    done
  done < <(grep -rnE "$include" "$folder" --include='*.h' --include='*.cpp' || true)
done

# A member of one of the grid's classes defined among the formulas would be called by the grid
# and so have it call up into the engine: the calls in the other direction would come back.
core_classes=$(grep -rhE '^(class|struct) T[A-Za-z0-9_]+' grid/core --include='*.h' | grep -v ';$' |
  sed -E 's/^(class|struct) (T[A-Za-z0-9_]+).*/\2/' | sort -u | paste -sd'|')
while IFS=: read -r file line text; do
  class=$(grep -oE "\b($core_classes)::" <<<"$text" | head -1)
  echo "$file:$line: grid/formula must not define a member of the grid's class ${class%::}"
  status=1
done < <(grep -rnE "^[^[:space:]/#].*\b($core_classes)::~?[A-Za-z0-9_]+\(" grid/formula --include='*.cpp' || true)

# The cells' and lines' classes are declared in store/ and lines/, so that a member of theirs
# defined in a folder above would be a call up that no include shows: each member defined above
# is called only from that folder or the ones above it.
cell_classes='TTabrixCell|TTabrixLine|TTabrixColumn|TTabrixRow|TTabrixLines'
core_order=(store lines selection view input)
for ((upper = 2; upper < ${#core_order[@]}; ++upper)); do
  folder=grid/core/${core_order[upper]}
  members=$({ grep -rhoE "^[^[:space:]/#].*\b($cell_classes)::~?[A-Za-z0-9_]+\(" "$folder" --include='*.cpp' || true; } |
    sed -E "s/.*::~?([A-Za-z0-9_]+)\($/\1/" | sort -u | paste -sd'|')
  [ -n "$members" ] || continue
  below=()
  for ((lower = 0; lower < upper; ++lower)); do below+=("grid/core/${core_order[lower]}"); done
  while IFS=: read -r file line text; do
    echo "$file:$line: calls a member of a cell or line class that $folder defines: ${text#"${text%%[![:space:]]*}"}"
    status=1
  done < <(grep -rnE "\b($members)\(" "${below[@]}" --include='*.cpp' | grep -vE "^[^:]+:[0-9]+:[^[:space:]/#].*::~?($members)\(" || true)
done

# Every member of TTabrix is declared in one header, so no include shows a call from the cells and
# lines up into a member of the grid that a folder above defines: such calls go only to the members
# of what the faces ask of the grid (TTabrixFaceOwner). A name that the cells' and lines' own
# classes also have counts only where it is called on the grid (`grid->`, `Grid.`, `GetGrid()->`).
face_owner=grid/core/store/TabrixFaceOwner.h
asked=$(grep -oE '\bvirtual\b[^(]*\b[A-Za-z0-9_]+\(' "$face_owner" | sed -E 's/.*\b([A-Za-z0-9_]+)\($/\1/' | sort -u)
upper=$(grep -rhoE "^[^[:space:]/#].*\bTTabrix::~?[A-Za-z0-9_]+\(" grid/core/*.cpp grid/core/{selection,view,input} grid/exchange --include='*.cpp' |
  sed -E 's/.*::~?([A-Za-z0-9_]+)\($/\1/' | sort -u | comm -23 - <(echo "$asked"))
own=$(grep -rhoE '\b[A-Za-z0-9_]+\(' grid/core/store grid/core/lines --include='*.h' | tr -d '(' | sort -u)
face_call() {  # NAMES RECEIVER: the calls to the names in store/ and lines/, comments left out
  [ -n "$1" ] || return 0
  grep -rnE "$2\b($1)\(" grid/core/store grid/core/lines --include='*.cpp' --include='*.h' |
    sed -E 's#//.*##' | grep -E "$2\b($1)\(" | grep -vE "[A-Za-z0-9_>]::~?($1)\(" || true
}
while IFS=: read -r file line text; do
  echo "$file:$line: calls a member of the grid that a folder above defines, not asked through TTabrixFaceOwner: ${text#"${text%%[![:space:]]*}"}"
  status=1
done < <({
  face_call "$(comm -23 <(echo "$upper") <(echo "$own") | paste -sd'|')" ""
  face_call "$(comm -12 <(echo "$upper") <(echo "$own") | paste -sd'|')" '(\b[Gg]rid|\bFGrid|\bGetGrid\(\))(->|\.)'
} | sort -u)

# The README's map: a line "- `folder/` ..." for every folder that holds sources, every `path` it
# names exists, and every member it names is defined where it says.
map=$(sed -n '/^## Developer map/,/^## /p' README.md)
while IFS= read -r folder; do
  grep -qF "\`$folder/\`" <<<"$map" || { echo "README.md: the developer map leaves out $folder/"; status=1; }
done < <(find app grid platform -name '*.cpp' -printf '%h\n' | sort -u)
while IFS= read -r named; do
  [ -e "$named" ] || { echo "README.md: the developer map names $named, which does not exist"; status=1; }
done < <(grep -oE '`[a-z][A-Za-z0-9_./-]*/[A-Za-z0-9_./-]*`' <<<"$map" | tr -d '`')
# A member the map names (`TClass::Member`, or a function as `Name()`) is defined in the file named
# last before it, and every source file it names is followed by one, so that each topic the map
# sends to a file is one the file holds.
named_file=""
shown=1
while IFS= read -r token; do
  if [[ $token == */* ]]; then
    if [[ $named_file == *.cpp && $shown -eq 0 ]]; then
      echo "README.md: the developer map names $named_file without a member it defines"
      status=1
    fi
    named_file=$token
    shown=0
  else
    shown=1
    member=${token%()}
    grep -qE "^($member|[^[:space:]/#].*\b$member)\(" "$named_file" 2>/dev/null && continue
    echo "README.md: the developer map says $named_file defines $member, which it does not"
    status=1
  fi
done < <(grep -oE '`([a-z][A-Za-z0-9_./-]*/[A-Za-z0-9_./-]*|T[A-Za-z0-9_]+::~?[A-Za-z0-9_]+|[A-Za-z][A-Za-z0-9_]*\(\))`' <<<"$map" |
  tr -d '`'; echo "/")
exit $status
