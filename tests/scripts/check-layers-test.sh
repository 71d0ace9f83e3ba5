#!/usr/bin/env bash
# The layer check (scripts/check-layers.sh) keeps the grid's cells and lines asking the grid only
# what TTabrixFaceOwner declares, and the README's map true to the files it names: each case
# changes one file of a copy of the sources with a sed script and expects the check to fail with
# the line given, or to pass where the change is harmless. The copy as it is passes first. Prints
# each case that went otherwise; exits non-zero when one did.
set -euo pipefail
cd "$(dirname "$0")/../.."
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
# The tree's files as they stand, changes not yet committed among them.
git ls-files -z --cached --others --exclude-standard | xargs -0 tar --ignore-failed-read -cf - | tar -xf - -C "$copy"
if ! out=$(bash "$copy/scripts/check-layers.sh" 2>&1); then
  printf 'the check fails on the sources as they are:\n%s\n' "$out"
  exit 1
fi
status=0

# check_with FILE SED_SCRIPT EXPECTED: the check's output with the file changed; EXPECTED is a
# pattern of the line the check must print, or empty when it must pass.
check_with() {
  local file=$1 script=$2 expected=$3 out found=0
  cp "$copy/$file" "$copy/$file.kept"
  sed -i "$script" "$copy/$file"
  if cmp -s "$copy/$file" "$copy/$file.kept"; then
    echo "$file: '$script' changes nothing, the case shows nothing"
    status=1
  fi
  out=$(bash "$copy/scripts/check-layers.sh" 2>&1) || found=1
  mv "$copy/$file.kept" "$copy/$file"
  if [ -z "$expected" ] && [ "$found" -ne 0 ]; then
    printf '%s: the check refuses a harmless change (%s):\n%s\n' "$file" "$script" "$out"
    status=1
  elif [ -n "$expected" ] && ! grep -qE "$expected" <<<"$out"; then
    printf '%s: the check lets "%s" pass; it printed:\n%s\n' "$file" "$script" "$out"
    status=1
  fi
}

# plant FILE FOLDER LINE: LINE appended to FILE calls a member of TTabrix that grid/core/FOLDER
# defines, which the check must name.
plant() {
  local member
  member=$(sed -E 's/.*(->|\.|\{ )([A-Za-z]+)\(.*/\2/' <<<"$3")
  if ! grep -qE "^[^[:space:]/#].*\bTTabrix::$member\(" grid/core/"$2"/*.cpp; then
    echo "$1: TTabrix::$member is not defined in grid/core/$2/, the case shows nothing"
    status=1
  fi
  check_with "$1" "\$a $3" "^$1:[0-9]+: .*not asked through TTabrixFaceOwner: .*\b$member\("
}

# Calls up from the cells and lines: through a grid pointer, through a cell's grid, unqualified in
# a grid member that lines/ defines, through a line's grid, and a name the cell has as well.
plant grid/core/store/TabrixCell.cpp view "void PlantedCall(TTabrix* grid) { grid->VisualizeSelection(); }"
plant grid/core/store/TabrixCellValue.cpp input "void PlantedCall(TTabrixCell* Cell) { Cell->GetGrid()->MoveAnchor({0, 0}); }"
plant grid/core/lines/TabrixNumbering.cpp input "void TTabrix::PlantedCall() { FocusCellEx(1, 1); }"
plant grid/core/lines/TabrixLines.cpp selection "void TTabrixLines::PlantedCall() { FGrid.SelectAll(); }"
plant grid/core/store/TabrixCellAttributes.cpp view "void PlantedCall(TTabrix\& Grid) { Grid.SetWordWrap(true); }"
# What the faces may call: their own members, and what the interface declares.
check_with grid/core/store/TabrixCellAttributes.cpp '$a void PlantedCall(TTabrixCell\& Cell) { Cell.SetWordWrap(true); }' ""
check_with grid/core/store/TabrixCell.cpp '$a void PlantedCall(TTabrix* grid) { grid->FocusPastCell(nullptr); }' ""

# The README's map: a topic sent to a file that does not define its member, and a source file
# named without a member.
check_with README.md 's#`grid/core/TabrixOptionChanges.cpp`: `TTabrix::SetOptions`#`grid/core/TabrixDispatchers.cpp`: `TTabrix::SetOptions`#' \
  "developer map says grid/core/TabrixDispatchers.cpp defines TTabrix::SetOptions"
check_with README.md 's#(`grid/core/Tabrix.cpp`: `TTabrix::TTabrix`)#(`grid/core/Tabrix.cpp`)#' \
  "developer map names grid/core/Tabrix.cpp without a member"
check_with README.md 's#`InstallFormulaEngine()`#`InstallTheFormulaEngine()`#' \
  "developer map says grid/formula/FormulaEngine.cpp defines InstallTheFormulaEngine"

[ "$status" -ne 0 ] || echo "the layer check finds each planted call up from the cells and lines and each false map entry"
exit "$status"
