// Switching the grid between a plain grid and a spreadsheet: formula evaluation, the heading row
// and column with column letters and row numbers, the spreadsheet look and hiding the selection.
#include <algorithm>
#include <string>

#include "grid/core/Tabrix.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/system/TextEncoding.h"

namespace {

// The heading column is never narrower than this, however short the row numbers are.
constexpr int kNarrowestRowHeadings = 26;

}  // namespace

void TTabrix::SetSpreadsheetEnabled(bool Value) {
  if (IsLoading()) {
    FSpreadsheetEnabled = Value;
    return;
  }
  if (Value == FSpreadsheetEnabled) return;
  FSpreadsheetEnabled = Value;
  Recalculate(nullptr);
}

void TTabrix::SetSpreadsheetHeaders(bool Value) {
  if (Value == FSpreadsheetHeaders) return;
  if (IsLoading()) {
    FSpreadsheetHeaders = Value;
    Initialize();
    return;
  }
  if (Value) {
    if (GetFixedCols() == 0) SetFixedCols(1);
    if (GetFixedRows() == 0) SetFixedRows(1);
    // The heading column cannot be the sort column.
    for (int col = 1; FSortColumn == 0 && col < GetColCount(); ++col) SetSortColumn(col);
  }
  FSpreadsheetHeaders = Value;
  InvalidateGridRect(TGridRect{0, 0, GetColCount() - 1, 0});
  InvalidateGridRect(TGridRect{0, 1, 0, GetRowCount() - 1});
  if (IsDesigning()) {
    if (Value) {
      GetCanvas()->GetFont()->Assign(GetFont());
      if (FSpreadsheetOptions.Contains(soExcelStyleHeadingHighlight) && FSpreadsheetStyle == ssExcel2000) {
        TFontStyles style = GetCanvas()->GetFont()->GetStyle();
        GetCanvas()->GetFont()->SetStyle(style.Include(fsBold));
      }
      int width = GetCanvas()->TextWidth(AnsiToWide(std::to_string(GetRowCount() - 1)));
      width += DisplayShiftLeft() + DisplayShiftRight();
      if (FTabrixOptions.Contains(tbxoFixedVertLine) || FTabrixOptions.Contains(tbxoVertLine)) {
        width += ColumnGridLineWidth(0);
      }
      SetColWidths(0, static_cast<uint16_t>(std::clamp(width, kNarrowestRowHeadings, 65535)));
    } else {
      SetColWidths(0, GetDefaultColWidth());
    }
  }
  // References keep naming the same cells although every A1 number moves by one.
  const int delta = Value ? -1 : 1;
  ShiftFormulas(delta, delta, 1, 1, false);
}

void TTabrix::SetSpreadsheetStyle(TTabrixSpreadsheetStyle Value) {
  FSpreadsheetStyle = Value;
  if (IsLoading()) return;
  SetSelectionColor(Value == ssExcelXP ? kExcelXPSelectionColor : kExcel2000SelectionColor);
  FSpreadsheetOptions = kDefaultSpreadsheetOptions;
  Invalidate();
}

void TTabrix::SetSpreadsheetOptions(TTabrixSpreadsheetOptions Value) {
  if (IsLoading()) {
    FSpreadsheetOptions = Value;
    return;
  }
  if (Value == FSpreadsheetOptions) return;
  const TTabrixSpreadsheetOptions changed = (Value - FSpreadsheetOptions) + (FSpreadsheetOptions - Value);
  FSpreadsheetOptions = Value;
  if (changed.Contains(soExcelStyleSelection) ||
      (changed.Contains(soExcelStyleComments) && FUsedCells->GetCount() > 0)) {
    if (GetShowing() || IsDesigning()) Invalidate();
  } else if (FSpreadsheetHeaders &&
             (changed.Contains(soExcelStyleHeadings) || changed.Contains(soExcelStyleHeadingHighlight))) {
    InvalidateGridRect(TGridRect{0, 0, GetColCount() - 1, 0});
    InvalidateGridRect(TGridRect{0, 1, 0, GetRowCount() - 1});
  }
}

void TTabrix::SetHideSelection(bool Value) {
  if (Value == FHideSelection) return;
  const bool shown = VisualizeSelection();
  FHideSelection = Value;
  if (VisualizeSelection() != shown) Invalidate();
}
