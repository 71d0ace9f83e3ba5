// The grid's own copy and paste, and filling cells from lines of text.
#include <limits>
#include <memory>

#include "grid/core/DrawingHold.h"
#include "grid/core/FormulaPause.h"
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixUtils.h"
#include "grid/core/selection/TabrixClipboardCell.h"
#include "grid/core/selection/TabrixClipboardText.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/selection/TabrixTextBlock.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Clipboard.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextEncoding.h"

bool TTabrix::CopyToClipboard() {
  if (CheckEditorMode()) return false;
  const int h = GetSpreadsheetHeaders();
  // The selection covers every cell past the spreadsheet headers. With h = 1, 10 columns and 5
  // rows it runs from (1,1) to (9,4).
  TTabrixSelection everything(this, TGridRect{h, h, GetColCount() - 1, GetRowCount() - 1});
  const bool copied = everything.CopyToClipboard();
  CheckAlwaysShowEditor();
  return copied;
}

bool TTabrix::PasteFromClipboard() {
  if (ClipboardHasTabrixCells()) {
    std::unique_ptr<TComponent> component;
    try {
      component = GetTabrixCellsFromClipboard();
    } catch (const Exception&) {
      // Damaged cell data: the clipboard's other formats may still serve.
    }
    // A single clipboard cell goes through the selection's paste, and a set of cells is laid out
    // from the current cell. Any other component, or unreadable data, falls through to text and
    // bitmap.
    if (dynamic_cast<TTabrixClipboardCell*>(component.get()) != nullptr) return FSelection->PasteFromClipboard();
    if (auto* cells = dynamic_cast<TTabrixClipboardCells*>(component.get())) return PasteClipboardCells(*cells);
  }
  TClipboard* clipboard = Clipboard();
  if (clipboard->HasFormat(CF_UNICODETEXT) || clipboard->HasFormat(CF_TEXT)) {
    const WideString text = GetClipboardWideText();
    // Text that IsTextBlock accepts fills several cells from the current one; other text goes to
    // the selection as a single value.
    return IsTextBlock(text) ? PasteTextBlock(text) : FSelection->PasteFromClipboard();
  }
  // Bitmaps also go to the selection; with none of the three formats present the result is false.
  return clipboard->HasFormat(CF_BITMAP) && FSelection->PasteFromClipboard();
}

// Makes absolute (ACol, ARow) a cell of the grid, adding columns or rows only where the options
// allow. Example: with 10 absolute columns (last 9) and ACol 12, three columns are added; the sum
// is clamped to the int range before the cast.
bool TTabrix::MakePasteTarget(long long ACol, long long ARow) {
  if (ACol < 0 || ARow < 0) return false;
  const long long lastCol = GetAbsoluteColCount() - 1;
  const long long lastRow = GetAbsoluteRowCount() - 1;
  if (ACol > lastCol) {
    if (!FTabrixOptions.Contains(tbxoAddColsOnPaste)) return false;
    SetColCount(
        static_cast<int>(std::min<long long>(GetColCount() + (ACol - lastCol), std::numeric_limits<int>::max())));
  }
  if (ARow > lastRow) {
    if (!FTabrixOptions.Contains(tbxoAddRowsOnPaste)) return false;
    SetRowCount(
        static_cast<int>(std::min<long long>(GetRowCount() + (ARow - lastRow), std::numeric_limits<int>::max())));
  }
  // The counts have an upper bound; a target past it stays out of reach.
  return ACol < GetAbsoluteColCount() && ARow < GetAbsoluteRowCount();
}

bool TTabrix::PasteClipboardCells(TTabrixClipboardCells& Cells) {
  if (CheckEditorMode()) return false;
  StartPaste();
  bool pasted = false;
  {
    // Formulas are paused only while the cells are written; the block closes the pause before
    // EndPaste.
    const TFormulaPause formulas(*this);
    const long long startCol = ColumnAbsoluteNumber(GetCol());
    const long long startRow = RowAbsoluteNumber(GetRow());
    for (int i = 0; i < Cells.GetCellCount(); ++i) {
      TTabrixClipboardCell* clip = Cells.GetCell(i);
      // Each cell keeps its offset from the copied area's top-left corner. A cell copied at (5,7)
      // with minima (4,6) and the current cell at absolute (10,20) lands at (11,21).
      const long long col = static_cast<long long>(clip->GetAbsoluteCol()) - Cells.GetMinCol() + startCol;
      const long long row = static_cast<long long>(clip->GetAbsoluteRow()) - Cells.GetMinRow() + startRow;
      if (!MakePasteTarget(col, row)) continue;
      TTabrixCell* cell = GetAbsoluteCells(static_cast<int>(col), static_cast<int>(row));
      bool canPaste = !cell->GetReadOnly();
      // Paste gets the merged cell's start and the canPaste flag, which is read again afterwards.
      // A refused or unreachable target is skipped, and the loop goes on.
      Paste(cell->GetStartCol(), cell->GetStartRow(), clip, canPaste);
      if (!canPaste) continue;
      CellFromClipboardCell(cell, clip);
      pasted = true;
    }
  }
  EndPaste();
  CheckAlwaysShowEditor();
  // True when at least one cell took its clipboard contents.
  return pasted;
}

bool TTabrix::PasteTextBlock(const WideString& Text) {
  if (CheckEditorMode()) return false;
  StartPaste();
  const long long startCol = ColumnAbsoluteNumber(GetCol());
  const long long startRow = RowAbsoluteNumber(GetRow());
  long long lastPastedRow = -1;
  bool accepted = true;
  // ReadTextBlock hands over each field with its column and row inside the block; a target that
  // cannot be made is skipped.
  ReadTextBlock(Text, [&](long long Col, long long Row, const WideString& Field) {
    if (!MakePasteTarget(startCol + Col, startRow + Row)) return;
    TTabrixCell* cell = GetAbsoluteCells(static_cast<int>(startCol + Col), static_cast<int>(startRow + Row));
    WideString text = Field;
    // DoPasteText stands first in the conjunction, so it still runs for every field after one has
    // been refused; accepted ends false if any field was refused.
    accepted = cell->DoPasteText(text) && accepted;
    lastPastedRow = startRow + Row;
  });
  bool resized = false;
  // Rows from the start to the last row that got a field are refitted, and hidden rows, which have
  // no visible number, are skipped. When no row changed height, the whole grid is repainted
  // instead.
  for (long long absolute = startRow; absolute <= lastPastedRow; ++absolute) {
    const int visible = RowVisibleNumber(static_cast<int>(absolute));
    if (visible >= 0) resized = CheckedResizeRow(visible) || resized;
  }
  if (!resized) Invalidate();
  Recalculate(nullptr);
  EndPaste();
  CheckAlwaysShowEditor();
  return accepted;
}

bool TTabrix::LoadFromStrings(TStrings* Lines) {
  if (Lines == nullptr || CheckEditorMode()) return false;
  // Drawing is held with a refit, and formulas stay paused until both guards go out of scope at
  // the return.
  const TDrawingHold hold(*this, TDrawingHold::rsRefit);
  const TFormulaPause formulas(*this);
  const int h = GetSpreadsheetHeaders();
  // Rows grow to hold every line below the header rows; the loop still stops at the row count in
  // case it could not grow that far.
  if (GetRowCount() < Lines->GetCount() + h) SetRowCount(Lines->GetCount() + h);
  for (int i = 0; i < Lines->GetCount() && i + h < GetRowCount(); ++i) {
    const WideString line = AnsiToWide(Lines->Get(i));
    // An empty line leaves its row as it was.
    if (line.empty()) continue;
    int col = h;
    size_t start = 0;
    // The loop runs while start <= size, so a trailing tab gives a final empty field: "a\tb\t"
    // fills three columns with "a", "b" and "". When no tab is found, find returns npos, which the
    // min turns into the line's end.
    while (start <= line.size()) {
      const size_t tab = std::min(line.find(u'\t', start), line.size());
      if (col >= GetColCount()) SetColCount(col + 1);
      // When the column count cannot grow any further, the rest of the line is dropped.
      if (col >= GetColCount()) break;
      const WideString field = line.substr(start, tab - start);
      TTabrixCell* cell = GetCells(col, i + h);
      cell->StoreValue(cell->ValueFromText(field, varEmpty, true));
      start = tab + 1;
      ++col;
    }
  }
  return true;
}
