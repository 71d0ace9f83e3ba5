// Fitting row heights and column widths to the cells' content on request. A merged cell makes
// the rows or columns of its span large enough together.
#include <algorithm>
#include <utility>
#include <vector>

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixCellBorder.h"
#include "grid/core/TabrixColumn.h"
#include "grid/core/TabrixDrawing.h"
#include "grid/core/TabrixInplaceEdit.h"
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
  // Row numbers outside 0..GetRowCount() - 1 return false with nothing resized; otherwise the
  // result is whatever DoResizeRow reports for this one row.
  if (ARow < 0 || ARow > GetRowCount() - 1) return false;
  return DoResizeRow(ARow, true, true);
}

bool TTabrix::AutoSizeRows() {
  // The list holds every row, row 0 included, unlike AutoSizeRowsEx; with zero rows it is empty
  // and FitRows returns false.
  std::vector<int> rows(GetRowCount());
  for (int r = 0; r < GetRowCount(); ++r) rows[r] = r;
  return FitRows(rows);
}

bool TTabrix::AutoSizeRowsEx(const int* Rows, int High) {
  // High is the index of the last entry, so Rows must hold High + 1 entries; High of -1 or a null
  // array returns false. Entries out of range are skipped, and a row listed twice is fitted twice.
  if (High < 0 || Rows == nullptr) return false;
  // Row 0 is never fitted from a list.
  std::vector<int> rows;
  for (int i = 0; i <= High; ++i) {
    if (Rows[i] >= 1 && Rows[i] <= GetRowCount() - 1) rows.push_back(Rows[i]);
  }
  return FitRows(rows);
}

bool TTabrix::FitRows(const std::vector<int>& Rows) {
  // The hold lives until the function returns, so it spans every resize and the clamp after them.
  const TDrawingHold hold(*this);
  bool changed = false;
  // DoResizeRow is called before the ||, so every row is still fitted after the first change sets
  // changed.
  for (int row : Rows) changed = DoResizeRow(row, true, true) || changed;
  // The view is clamped only when at least one row height changed.
  if (changed) DoClampInView();
  return changed;
}

// ---------------------------------------------------------------- columns

namespace {

// DT_CALCRECT makes DrawText only measure, stretching the empty rectangle to the text, and
// DT_NOPREFIX keeps '&' a plain character, so the result is the pixel width of the widest line.
int TextWidth(TCanvas* Canvas, const WideString& Text) {
  TRect rect{0, 0, 0, 0};
  DrawText(Canvas, Text, rect, DT_CALCRECT | DT_NOPREFIX | DT_NOCLIP);
  return rect.Width();
}

}  // namespace

// ACol is a visible column. With UserAction false the measured width is stored as it is; with
// UserAction true the column's min and max widths apply and ColumnResized fires if the width
// changed. Out-of-range columns return silently.
void TTabrix::DoAutoSizeColumn(int ACol, bool UserAction) {
  if (ACol < 0 || ACol > GetColCount() - 1) return;
  TCanvas* canvas = GetCanvas();
  const int absoluteCol = ColumnAbsoluteNumber(ACol);
  const bool boldHeadings =
      FSpreadsheetHeaders && FSpreadsheetOptions.Contains(soExcelStyleHeadingHighlight) && Use2000Style();
  // The cell's font is copied into the canvas before each measurement, so a bold style set for one
  // cell never carries over to the next.
  auto setFont = [&](TFont* font, bool bold) {
    canvas->GetFont()->Assign(font);
    if (bold) canvas->GetFont()->SetStyle(canvas->GetFont()->GetStyle() + TFontStyles{fsBold});
  };

  int widest = 0;
  // Only the cell seen in the row before is remembered, so a merged cell met in consecutive rows
  // is measured once.
  const TTabrixCell* previous = nullptr;
  for (int absoluteRow = 0; absoluteRow < GetAbsoluteRowCount(); ++absoluteRow) {
    TTabrixCell* cell = ReadAbsoluteCell(absoluteCol, absoluteRow);
    // A merged cell counts once, for the last column it covers.
    if (cell == nullptr || cell == previous) continue;
    previous = cell;
    // A merged cell is measured only when fitting the last absolute column it covers, and not
    // while its start row is hidden. Example: a cell at absolute column 2 with AddCols 1 is
    // measured for absolute column 3.
    if (cell->GetAbsoluteCol() + cell->GetAddCols() != absoluteCol || cell->GetStartRow() == -1) continue;
    WideString text;
    AnsiString richText;
    // The open editor's text is measured instead of the stored value: a custom edit control's
    // text, else the in-place editor's RTF or plain text by FRTFMode. With neither editor both
    // strings stay empty.
    if (FEditorOpen && IsCurrentCell(cell)) {
      if (FCustomEditControl != nullptr) {
        text = ReadFEditControlText();
      } else if (FInplaceEdit != nullptr) {
        if (FRTFMode) {
          richText = FInplaceEdit->GetRTF();
        } else {
          text = FInplaceEdit->GetText();
        }
      }
    } else if (FRTFMode && cell->GetFormat().empty()) {
      richText = cell->GetRTF();
    } else {
      text = cell->GetPlainText();
    }
    const bool checkBox = cell->GetCheckBox();
    const TGraphic* graphic = cell->GetGraphic();
    // A cell with no text, check box or graphic adds nothing to the width.
    if (text.empty() && richText.empty() && !checkBox && graphic == nullptr) continue;
    int width = 0;
    if (!richText.empty()) {
      setFont(cell->CalcFont(), boldHeadings && cell->GetAbsoluteRow() == 0);
      width = MeasureRichTextWidth(GetRichEdit(), richText, canvas->GetFont());
    } else if (!text.empty()) {
      setFont(cell->CalcFont(), boldHeadings && cell->GetAbsoluteRow() == 0);
      width = TextWidth(canvas, text);
    }
    // The display shifts are added even when only a check box or a picture is shown, so such a
    // cell starts from the shifts alone.
    width += DisplayShiftLeft() + DisplayShiftRight();
    if (cell->GetButton()) width += 4;
    // Room for the sort mark in the heading.
    if (FSortIndicator && ACol == FSortColumn && cell->GetEndRow() == FFixedRows - 1) width += 8;
    if (checkBox && cell->GetCheckBoxAlignment() != taCenter) width += kCheckBoxGlyphWidth;
    // A picture shows whole.
    if (graphic != nullptr) width = std::max(width, graphic->GetWidth());
    if (const TTabrixCellInnerBorder* border = cell->ReadFInnerBorder()) {
      width += border->GetWidthLeft() + border->GetWidthRight();
    }
    // The other columns of a merged cell already give it their widths.
    for (int col = cell->GetStartCol(); col >= 0 && col <= cell->GetEndCol(); ++col) {
      if (col != ACol) width -= GetColWidths(col);
    }
    widest = std::max(widest, width);
  }

  const bool lines = FTabrixOptions.Contains(tbxoFixedVertLine) || FTabrixOptions.Contains(tbxoVertLine);
  const int lineWidth = lines ? ColumnGridLineWidth(ACol) : 0;
  int width;
  // A measured width is always used. With nothing measured, a call with neither UserAction nor
  // spreadsheet headers leaves only the grid line width; otherwise heading column 0 fits the row
  // numbers and any other column gets the default width.
  if (widest != 0 || !(UserAction || FSpreadsheetHeaders)) {
    width = widest + lineWidth;
  } else if (FSpreadsheetHeaders && ACol == 0) {
    // The row-number column fits the largest row number.
    TTabrixColumn* column = ReadColumn(0);
    setFont(column != nullptr ? column->CalcFont() : GetFont(), boldHeadings);
    // The text measured is GetRowCount() - 1, the largest row number: 999 for 1000 rows including
    // the heading row.
    width = TextWidth(canvas, AnsiToWide(IntToStr(GetRowCount() - 1))) + DisplayShiftLeft() + DisplayShiftRight() +
            lineWidth;
  } else {
    width = GetDefaultColWidth();
  }
  // The clamp keeps the uint16_t casts below from wrapping.
  width = std::clamp(width, 0, 65535);

  if (!UserAction) {
    SetColWidths(ACol, static_cast<uint16_t>(width));
    return;
  }
  if (const TTabrixColumn* column = ReadColumn(ACol)) {
    // A max width of 0 means no upper limit; the min width is applied last, so it wins if it
    // exceeds the max.
    if (column->GetMaxWidth() != 0) width = std::min<int>(width, column->GetMaxWidth());
    width = std::max<int>(width, column->GetMinWidth());
  }
  const int old = GetColWidths(ACol);
  if (width == old) return;
  SetColWidths(ACol, static_cast<uint16_t>(width));
  // The event gets the width read back from the grid after setting it.
  ColumnResized(ACol, old, GetColWidths(ACol));
}

bool TTabrix::AutoSizeColumn(int ACol) {
  if (ACol < 0 || ACol > GetColCount() - 1) return false;
  const int old = GetColWidths(ACol);
  DoAutoSizeColumn(ACol, false);
  const bool changed = GetColWidths(ACol) != old;
  // The editor is resolved only when the width really changed.
  if (changed && FEditorOpen) ResolveCurrentEditor();
  return changed;
}

bool TTabrix::AutoSizeColumns() {
  std::vector<int> cols(GetColCount());
  for (int c = 0; c < GetColCount(); ++c) cols[c] = c;
  // High is the last index, -1 for a grid without columns, which AutoSizeColumnsEx answers with
  // false.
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
    // Each changed column is recorded with its width from before its own fit.
    if (GetColWidths(col) != old) changedColumns.emplace_back(col, old);
  }
  noRepaint.Resume();
  // The grid is invalidated once after drawing resumes, and only if some width changed.
  if (!changedColumns.empty()) Invalidate();
  deferred.Restore();
  for (const auto& [col, old] : changedColumns) ColumnWidthChanged(col, old, GetColWidths(col));
  if (FEditorOpen && !changedColumns.empty()) ResolveCurrentEditor();
  return !changedColumns.empty();
}
