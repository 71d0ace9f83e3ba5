// Moving a row or a column: formulas are turned into links to the cells themselves while the
// stores move, so that every reference keeps pointing at the cell it named.
#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCollection.h"
#include "grid/core/TabrixDualCollection.h"
#include "grid/core/TabrixSelection.h"
#include "grid/formula/FormulaReferences.h"

namespace {

// Where position Index ends up when the entry at From moves to To.
int MovedPosition(int Index, int From, int To) {
  if (Index == From) return To;
  if (From < To && Index > From && Index <= To) return Index - 1;
  if (To < From && Index >= To && Index < From) return Index + 1;
  return Index;
}

}  // namespace

bool TTabrix::MoveRow(int FromIndex, int ToIndex) {
  const int count = GetRowCount();
  if (FromIndex < 0 || ToIndex < 0 || FromIndex >= count || ToIndex >= count || FromIndex == ToIndex) return false;
  if ((FromIndex < FFixedRows) != (ToIndex < FFixedRows)) return false;
  if (CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  {
    TTabrixCellLinks links(this);
    links.LinkAllFormulas();
    // Both stores move the same absolute rows: the numbers are taken before either store moves,
    // since the row store's hidden rows decide them.
    const int from = RowAbsoluteNumber(FromIndex);
    const int to = RowAbsoluteNumber(ToIndex);
    FUsedRows->MoveID(from, to);
    FUsedCells->MoveID2(from, to, GetAbsoluteColCount() - 1, GetAbsoluteRowCount() - 1);
    links.NameAllFormulas();
  }
  Recalculate(nullptr);
  ShiftRow(FromIndex, ToIndex);
  if (FTabrixOptions.Contains(tbxoMultiSelect)) FSelection->MoveRow(FromIndex, ToIndex);
  CheckSelection();
  hold.Resume();
  RowMoved(FromIndex, ToIndex);
  CheckAlwaysShowEditor();
  return true;
}

bool TTabrix::MoveColumn(int FromIndex, int ToIndex) {
  const int count = GetColCount();
  if (FromIndex < 0 || ToIndex < 0 || FromIndex >= count || ToIndex >= count || FromIndex == ToIndex) return false;
  if ((FromIndex < GetFixedCols()) != (ToIndex < GetFixedCols())) return false;
  if (CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  // The sort stays with the column it sorts by, wherever the move puts it.
  FSortColumn = MovedPosition(FSortColumn, FromIndex, ToIndex);
  {
    TTabrixCellLinks links(this);
    links.LinkAllFormulas();
    const int from = ColumnAbsoluteNumber(FromIndex);
    const int to = ColumnAbsoluteNumber(ToIndex);
    FUsedColumns->MoveID(from, to);
    FUsedCells->MoveID1(from, to, GetAbsoluteColCount() - 1, GetAbsoluteRowCount() - 1);
    links.NameAllFormulas();
  }
  Recalculate(nullptr);
  ShiftColumn(FromIndex, ToIndex);
  if (FTabrixOptions.Contains(tbxoMultiSelect)) FSelection->MoveColumn(FromIndex, ToIndex);
  CheckSelection();
  hold.Resume();
  ColumnMoved(FromIndex, ToIndex);
  CheckAlwaysShowEditor();
  return true;
}
