// Fitting row heights and column widths to the cells' content on request. A merged cell makes
// the rows or columns of its span large enough together.
#include <algorithm>
#include <utility>
#include <vector>

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixCheckBoxGlyph.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/controls/RichEdit.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphic.h"
#include "platform/system/ScopeGuards.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

// ---------------------------------------------------------------- rows

bool TTabrix::AutoSizeRow(int ARow) {
  if (ARow < 0 || ARow > GetRowCount() - 1) return false;
  return DoResizeRow(ARow, true, true);
}

bool TTabrix::AutoSizeRows() {
  // Every row at once: the plain cells of a column share their look, and a store without merged
  // cells is walked once rather than searched row by row.
  const TDrawingHold hold(*this);
  const bool changed = RefitAllRows(true, true);
  if (changed) DoClampInView();
  return changed;
}

bool TTabrix::AutoSizeRowsEx(const int* Rows, int High) {
  if (High < 0 || Rows == nullptr) return false;
  // Row 0 is never fitted from a list.
  std::vector<int> rows;
  for (int i = 0; i <= High; ++i) {
    if (Rows[i] >= 1 && Rows[i] <= GetRowCount() - 1) rows.push_back(Rows[i]);
  }
  return FitRows(rows);
}

bool TTabrix::FitRows(const std::vector<int>& Rows) {
  const TDrawingHold hold(*this);
  bool changed = false;
  for (int row : Rows) changed = DoResizeRow(row, true, true) || changed;
  if (changed) DoClampInView();
  return changed;
}

// ---------------------------------------------------------------- columns

namespace {

int TextWidth(TCanvas* Canvas, const WideString& Text) {
  TRect rect{0, 0, 0, 0};
  DrawText(Canvas, Text, rect, DT_CALCRECT | DT_NOPREFIX | DT_NOCLIP);
  return rect.Width();
}

void SetMeasuringFont(TCanvas* Canvas, TFont* Font, bool Bold) {
  Canvas->GetFont()->Assign(Font);
  if (Bold) Canvas->GetFont()->SetStyle(Canvas->GetFont()->GetStyle() + TFontStyles{fsBold});
}

// What a cell shows: its plain text or, in rich text mode, its rich text.
struct TShownText {
  WideString Text;
  AnsiString RichText;
};

// The width the cell needs in column Col: its text in its own font, the cell margins, its
// button, the heading's sort mark, a check box off centre, its inner border and its picture
// whole, less what the other columns of a merged cell already give it.
int NeededWidth(TTabrix& Grid, TTabrixCell* Cell, const TShownText& Shown, int Col, bool BoldHeadings) {
  TCanvas* canvas = Grid.GetCanvas();
  const bool bold = BoldHeadings && Cell->GetAbsoluteRow() == 0;
  int width = 0;
  if (!Shown.RichText.empty()) {
    SetMeasuringFont(canvas, Cell->CalcFont(), bold);
    width = Grid.MeasureRichTextWidth(Grid.GetRichEdit(), Shown.RichText, canvas->GetFont());
  } else if (!Shown.Text.empty()) {
    SetMeasuringFont(canvas, Cell->CalcFont(), bold);
    width = TextWidth(canvas, Shown.Text);
  }
  width += Grid.DisplayShiftLeft() + Grid.DisplayShiftRight();
  if (Cell->GetButton()) width += 4;
  // Room for the sort mark in the heading.
  if (Grid.GetSortIndicator() && Col == Grid.GetSortColumn() && Cell->GetEndRow() == Grid.GetFixedRows() - 1) {
    width += 8;
  }
  if (Cell->GetCheckBox() && Cell->GetCheckBoxAlignment() != taCenter) width += kCheckBoxGlyphWidth;
  if (const TGraphic* graphic = Cell->GetGraphic()) width = std::max(width, graphic->GetWidth());
  if (const TTabrixCellInnerBorder* border = Cell->ReadFInnerBorder()) {
    width += border->GetWidthLeft() + border->GetWidthRight();
  }
  for (int col = Cell->GetStartCol(); col >= 0 && col <= Cell->GetEndCol(); ++col) {
    if (col != Col) width -= Grid.GetColWidths(col);
  }
  return width;
}

}  // namespace

void TTabrix::DoAutoSizeColumn(int ACol, bool UserAction) {
  if (ACol < 0 || ACol > GetColCount() - 1) return;
  TCanvas* canvas = GetCanvas();
  const int absoluteCol = ColumnAbsoluteNumber(ACol);
  const bool boldHeadings =
      FSpreadsheetHeaders && FSpreadsheetOptions.Contains(soExcelStyleHeadingHighlight) && Use2000Style();

  int widest = 0;
  const TTabrixCell* previous = nullptr;
  for (int absoluteRow = 0; absoluteRow < GetAbsoluteRowCount(); ++absoluteRow) {
    TTabrixCell* cell = ReadAbsoluteCell(absoluteCol, absoluteRow);
    // A merged cell counts once, for the last column it covers.
    if (cell == nullptr || cell == previous) continue;
    previous = cell;
    if (cell->GetAbsoluteCol() + cell->GetAddCols() != absoluteCol || cell->GetStartRow() == -1) continue;
    TShownText shown;
    if (GetEditorMode() && IsCurrentCell(cell)) {
      ReadOpenEditorText(shown.Text, shown.RichText);
    } else if (FRTFMode && cell->GetFormat().empty()) {
      shown.RichText = cell->GetRTF();
    } else {
      shown.Text = cell->GetPlainText();
    }
    if (shown.Text.empty() && shown.RichText.empty() && !cell->GetCheckBox() && cell->GetGraphic() == nullptr) {
      continue;
    }
    widest = std::max(widest, NeededWidth(*this, cell, shown, ACol, boldHeadings));
  }

  const bool lines = FTabrixOptions.Contains(tbxoFixedVertLine) || FTabrixOptions.Contains(tbxoVertLine);
  const int lineWidth = lines ? ColumnGridLineWidth(ACol) : 0;
  int width;
  if (widest != 0 || !(UserAction || FSpreadsheetHeaders)) {
    width = widest + lineWidth;
  } else if (FSpreadsheetHeaders && ACol == 0) {
    // The row-number column fits the largest row number.
    TTabrixColumn* column = ReadColumn(0);
    SetMeasuringFont(canvas, column != nullptr ? column->CalcFont() : GetFont(), boldHeadings);
    width = TextWidth(canvas, AnsiToWide(IntToStr(GetRowCount() - 1))) + DisplayShiftLeft() + DisplayShiftRight() +
            lineWidth;
  } else {
    width = GetDefaultColWidth();
  }
  width = std::clamp(width, 0, 65535);

  if (!UserAction) {
    SetColWidths(ACol, static_cast<uint16_t>(width));
    return;
  }
  if (const TTabrixColumn* column = ReadColumn(ACol)) {
    if (column->GetMaxWidth() != 0) width = std::min<int>(width, column->GetMaxWidth());
    width = std::max<int>(width, column->GetMinWidth());
  }
  const int old = GetColWidths(ACol);
  if (width == old) return;
  SetColWidths(ACol, static_cast<uint16_t>(width));
  ColumnResized(ACol, old, GetColWidths(ACol));
}

bool TTabrix::AutoSizeColumn(int ACol) {
  if (ACol < 0 || ACol > GetColCount() - 1) return false;
  const int old = GetColWidths(ACol);
  DoAutoSizeColumn(ACol, false);
  return GetColWidths(ACol) != old;
}

bool TTabrix::AutoSizeColumns() {
  std::vector<int> cols(GetColCount());
  for (int c = 0; c < GetColCount(); ++c) cols[c] = c;
  return AutoSizeColumnsEx(cols.data(), static_cast<int>(cols.size()) - 1);
}

bool TTabrix::AutoSizeColumnsEx(const int* Cols, int High) {
  if (High < 0 || Cols == nullptr) return false;
  // The width-changed events wait until the whole batch is done.
  TScopedValue<TTabrixColRowResizedEvent> deferred(OnColumnWidthChanged, nullptr);
  std::vector<std::pair<int, int>> changedColumns;
  TDrawingHold noRepaint(*this, TDrawingHold::rsSilent);
  for (int i = 0; i <= High; ++i) {
    const int col = Cols[i];
    if (col < 0 || col > GetColCount() - 1) continue;
    const int old = GetColWidths(col);
    DoAutoSizeColumn(col, false);
    if (GetColWidths(col) != old) changedColumns.emplace_back(col, old);
  }
  noRepaint.Resume();
  if (!changedColumns.empty()) Invalidate();
  deferred.Restore();
  for (const auto& [col, old] : changedColumns) ColumnWidthChanged(col, old, GetColWidths(col));
  return !changedColumns.empty();
}
