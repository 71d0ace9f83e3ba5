// Merging a range of cells into its top-left cell.
#include <algorithm>
#include <vector>

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"

namespace {

// Absolute column and row numbers, with both ends inclusive.
struct TAbsoluteBounds {
  int Left;
  int Top;
  int Right;
  int Bottom;
};

// Separators go only between texts; an empty list gives an empty string.
WideString JoinTexts(const std::vector<WideString>& Texts, const WideString& Separator) {
  WideString result;
  for (size_t i = 0; i < Texts.size(); ++i) {
    if (i > 0) result += Separator;
    result += Texts[i];
  }
  return result;
}

// Grows the bounds until no merged cell inside reaches out of them.
void WidenOverMergedCells(const TTabrix& Grid, TAbsoluteBounds& B) {
  // With no merged cell anywhere, nothing can widen the bounds.
  if (Grid.GetUsedCells()->GetSpanList().empty()) return;
  // Each growth restarts the scan, since the wider bounds may take in further merged cells; a pass
  // that finds none ends the loop. With columns 2 to 3 and a cell at column 3 spanning two more,
  // Right becomes 5 and the next pass checks columns 4 and 5 too.
  for (bool grew = true; grew;) {
    grew = false;
    for (int col = B.Left; col <= B.Right && !grew; ++col) {
      for (int row = B.Top; row <= B.Bottom && !grew; ++row) {
        // A covered position yields the merged cell that covers it, so a merge starting outside
        // the bounds is found through any cell it covers inside them.
        TTabrixCell* cell = Grid.ReadAbsoluteCell(col, row);
        if (cell == nullptr) continue;
        const TAbsoluteBounds area{cell->GetAbsoluteCol(), cell->GetAbsoluteRow(),
                                   cell->GetAbsoluteCol() + cell->GetAddCols(),
                                   cell->GetAbsoluteRow() + cell->GetAddRows()};
        if (area.Left < B.Left || area.Top < B.Top || area.Right > B.Right || area.Bottom > B.Bottom) {
          B = TAbsoluteBounds{std::min(B.Left, area.Left), std::min(B.Top, area.Top), std::max(B.Right, area.Right),
                              std::max(B.Bottom, area.Bottom)};
          grew = true;
        }
      }
    }
  }
}

// What the cells under a merge hold: their texts joined in reading order, how many hold a value
// and the first of those, and whether any holds a formula.
struct TMergedContents {
  WideString Joined;
  int ValueCount = 0;
  Variant FirstValue;
  bool FirstValueInTopLeft = false;
  bool FormulaMet = false;

  void Take(const TTabrixCell* Cell, const TAbsoluteBounds& Bounds) {
    // Only the first non-empty value is kept; later ones are only counted.
    if (!VarIsEmpty(Cell->GetValue()) && ValueCount++ == 0) {
      FirstValue = Cell->GetValue();
      FirstValueInTopLeft = Cell->GetAbsoluteCol() == Bounds.Left && Cell->GetAbsoluteRow() == Bounds.Top;
    }
    FormulaMet = FormulaMet || !Cell->ReadFFormula().empty();
  }
};

// Walks the bounds line by line, across rows when ByRows, else down columns. Every cell is taken
// once: at its first line across the walk and its last line along it.
TMergedContents GatherContents(const TTabrix& Grid, const TAbsoluteBounds& Bounds, bool ByRows,
                               const WideString& RowSeparator, const WideString& ColSeparator) {
  TMergedContents contents;
  std::vector<WideString> lines;
  const int outerFirst = ByRows ? Bounds.Top : Bounds.Left;
  const int outerLast = ByRows ? Bounds.Bottom : Bounds.Right;
  const int innerFirst = ByRows ? Bounds.Left : Bounds.Top;
  const int innerLast = ByRows ? Bounds.Right : Bounds.Bottom;
  for (int outer = outerFirst; outer <= outerLast; ++outer) {
    std::vector<WideString> texts;
    for (int inner = innerFirst; inner <= innerLast; ++inner) {
      const TTabrixCell* cell = ByRows ? Grid.ReadAbsoluteCell(inner, outer) : Grid.ReadAbsoluteCell(outer, inner);
      if (cell == nullptr) continue;
      const int firstAcross = ByRows ? cell->GetAbsoluteRow() : cell->GetAbsoluteCol();
      const int lastAlong =
          ByRows ? cell->GetAbsoluteCol() + cell->GetAddCols() : cell->GetAbsoluteRow() + cell->GetAddRows();
      // A merged cell is met at every position it covers, and this test keeps one of them. In
      // bounds of columns and rows 0 to 2, walking by rows over a merge at columns 0 to 1 and rows
      // 1 to 2, the merge is taken only at row 1, column 1.
      if (outer != std::max(firstAcross, outerFirst) || inner != std::min(lastAlong, innerLast)) continue;
      texts.push_back(cell->GetPlainText());
      contents.Take(cell, Bounds);
    }
    // Lines without texts add no separator.
    if (!texts.empty()) lines.push_back(JoinTexts(texts, ByRows ? ColSeparator : RowSeparator));
  }
  contents.Joined = JoinTexts(lines, ByRows ? RowSeparator : ColSeparator);
  return contents;
}

}  // namespace

void TTabrix::MergeHoriz(int Col1, int Col2, int ARow, const WideString& Separator) {
  // A single row is joined across, so Separator goes between columns.
  MergeRect(TGridRect{Col1, ARow, Col2, ARow}, true, WideString(), Separator);
}

void TTabrix::MergeVert(int ACol, int Row1, int Row2, const WideString& Separator) {
  MergeRect(TGridRect{ACol, Row1, ACol, Row2}, false, Separator, WideString());
}

void TTabrix::MergeRect(const TGridRect& Rect, bool ByRows, const WideString& RowSeparator,
                        const WideString& ColSeparator) {
  const TGridRect& r = Rect;
  // Ranges that are reversed or lie outside the visible grid are ignored without an error.
  if (r.Left < 0 || r.Top < 0 || r.Left > r.Right || r.Top > r.Bottom || r.Right >= GetColCount() ||
      r.Bottom >= GetRowCount()) {
    return;
  }
  if (r.Left == r.Right && r.Top == r.Bottom) return;
  // A merge may not cross from the fixed part into the scrolling part.
  if ((r.Left < GetFixedCols() && r.Right >= GetFixedCols()) || (r.Top < GetFixedRows() && r.Bottom >= GetFixedRows()))
    return;
  TTabrixCell* topLeft = ReadCell(r.Left, r.Top);
  TTabrixCell* bottomRight = ReadCell(r.Right, r.Bottom);
  // When both corners are in the same merged cell, that cell already is the whole range.
  if (topLeft != nullptr && topLeft == bottomRight) return;
  if (CheckEditorMode()) return;
  TDrawingHold merging(*this, TDrawingHold::rsSilent);
  // Corners inside merges widen to those merges. Visible numbers become absolute ones, so hidden
  // lines between the corners are merged too.
  TAbsoluteBounds bounds{
      topLeft ? topLeft->GetAbsoluteCol() : ColumnAbsoluteNumber(r.Left),
      topLeft ? topLeft->GetAbsoluteRow() : RowAbsoluteNumber(r.Top),
      bottomRight ? bottomRight->GetAbsoluteCol() + bottomRight->GetAddCols() : ColumnAbsoluteNumber(r.Right),
      bottomRight ? bottomRight->GetAbsoluteRow() + bottomRight->GetAddRows() : RowAbsoluteNumber(r.Bottom)};
  WidenOverMergedCells(*this, bounds);
  const TMergedContents contents = GatherContents(*this, bounds, ByRows, RowSeparator, ColSeparator);

  TTabrixCell* merged = GetAbsoluteCells(bounds.Left, bounds.Top);
  // Spans are capped at 0xFFFF so the 16-bit cast cannot wrap: 70000 extra columns store 65535.
  merged->SetAddCols(static_cast<uint16_t>(std::min(bounds.Right - bounds.Left, 0xFFFF)));
  merged->SetAddRows(static_cast<uint16_t>(std::min(bounds.Bottom - bounds.Top, 0xFFFF)));
  // Two or more values are replaced by the joined text. A single value moves to the top-left cell
  // unless it is already there. With no values, the top-left cell keeps what it has.
  if (contents.ValueCount >= 2) {
    merged->SetValue(Variant(contents.Joined));
  } else if (contents.ValueCount == 1 && !contents.FirstValueInTopLeft) {
    merged->SetValue(contents.FirstValue);
  }
  CheckSelection();
  // Recalculates only when a value or a formula lay under the merge.
  if (contents.ValueCount > 0 || contents.FormulaMet) Recalculate(nullptr);
  merging.Resume();
  // The repaint is skipped while updates are counted, and also when CheckedResizeRow returns true
  // for the merged cell's first row.
  if (FUpdateCount == 0 && !CheckedResizeRow(merged->GetStartRow())) Invalidate();
  CheckAlwaysShowEditor();
}

// Takes Bottom before Right. Bounds past the absolute counts are clipped. Unlike MergeRect, there
// is no editor or fixed-part check, no content handling and no repaint.
void TTabrix::DoMergeAbsolute(int Left, int Top, int Bottom, int Right) {
  TAbsoluteBounds bounds{Left, Top, std::min(Right, GetAbsoluteColCount() - 1),
                         std::min(Bottom, GetAbsoluteRowCount() - 1)};
  if (bounds.Left < 0 || bounds.Top < 0 || bounds.Left > bounds.Right || bounds.Top > bounds.Bottom) return;
  // Rows are widened by absolute numbers, as columns are: the bounds are absolute.
  WidenOverMergedCells(*this, bounds);
  TTabrixCell* merged = GetAbsoluteCells(bounds.Left, bounds.Top);
  merged->SetAddCols(static_cast<uint16_t>(std::min(bounds.Right - bounds.Left, 0xFFFF)));
  merged->SetAddRows(static_cast<uint16_t>(std::min(bounds.Bottom - bounds.Top, 0xFFFF)));
}
