// Moving a row or a column: formulas are turned into links to the cells themselves while the
// stores move, so that every reference keeps pointing at the cell it named.
#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixLines.h"
#include "grid/model/FormulaServices.h"

namespace {

// Where position Index ends up when the entry at From moves to To.
int MovedPosition(int Index, int From, int To) {
  if (Index == From) return To;
  if (From < To && Index > From && Index <= To) return Index - 1;
  if (To < From && Index >= To && Index < From) return Index + 1;
  return Index;
}

}  // namespace

bool TTabrix::MoveRow(int FromIndex, int ToIndex) { return MoveLine(TGridAxis::Row, FromIndex, ToIndex); }

bool TTabrix::MoveColumn(int FromIndex, int ToIndex) { return MoveLine(TGridAxis::Col, FromIndex, ToIndex); }

bool TTabrix::MoveLine(TGridAxis Axis, int From, int To) {
  TTabrixLines& lines = Lines(Axis);
  const int count = lines.GetCount();
  if (From < 0 || To < 0 || From >= count || To >= count || From == To) return false;
  if ((From < lines.GetFixedCount()) != (To < lines.GetFixedCount())) return false;
  if (CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  // The sort stays with the column it sorts by, wherever the move puts it.
  if (Axis == TGridAxis::Col) FSortColumn = MovedPosition(FSortColumn, From, To);
  // Both stores move the same absolute lines: the numbers are taken before either store moves,
  // since the settings store's hidden lines decide them.
  FormulaServices().KeepReferencesAcrossMove(
      *this, [&] { lines.MoveStored(lines.AbsoluteNumber(From), lines.AbsoluteNumber(To)); });
  Recalculate(nullptr);
  lines.ShiftBaseLine(From, To);
  lines.MoveInSelection(From, To);
  CheckSelection();
  hold.Resume();
  lines.ReportMoved(From, To);
  CheckAlwaysShowEditor();
  return true;
}
