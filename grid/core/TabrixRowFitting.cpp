// Fitting row heights to what their cells need, merged cells spread over the rows they cover.
#include <algorithm>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixDualCollection.h"

bool TTabrix::CheckedResizeRow(int ARow) {
  const bool increase = FTabrixOptions.Contains(tbxoAutoIncreaseRowHeights);
  const bool decrease = FTabrixOptions.Contains(tbxoAutoDecreaseRowHeights);
  if (!increase && !decrease) return false;
  return DoResizeRow(ARow, increase, decrease);
}

bool TTabrix::DoResizeRow(int ARow, bool Increase, bool Decrease) {
  if (ARow < 0 || ARow >= GetRowCount()) return false;
  int first = ARow;
  int last = ARow;
  bool widened = false;
  // Close the range under merging: every merged cell touching it lies wholly inside.
  for (bool grew = !FUsedCells->GetSpanList().empty(); grew;) {
    grew = false;
    for (int row = first; row <= last && !grew; ++row) {
      for (int col = 0; col < GetColCount() && !grew; ++col) {
        TTabrixCell* cell = ReadCell(col, row);
        if (cell == nullptr) continue;
        if (cell->GetStartRow() < first || cell->GetEndRow() > last) {
          first = std::min(first, cell->GetStartRow());
          last = std::max(last, cell->GetEndRow());
          grew = widened = true;
        }
      }
    }
  }
  std::vector<int> needed(last - first + 1, 0);
  int rowFirst = 0;
  int rowLast = 0;
  if (!widened && FUsedCells->GetSpanList().empty() &&
      FUsedCells->RowRange(RowAbsoluteNumber(ARow), rowFirst, rowLast)) {
    // Without merged cells a row holds just its own cells; a store kept row by row lists them
    // together, in column order.
    for (int i = rowFirst; i <= rowLast; ++i) {
      auto* cell = static_cast<TTabrixCell*>(FUsedCells->GetItem(i));
      const int col = cell->GetStartCol();
      if (col >= 0 && col < GetColCount()) needed[0] = std::max(needed[0], cell->CalcHeight(this));
    }
  } else {
    for (int row = first; row <= last; ++row) {
      for (int col = 0; col < GetColCount(); ++col) {
        TTabrixCell* cell = ReadCell(col, row);
        if (cell == nullptr || cell->GetStartCol() != col) continue;
        if (widened && (cell->GetStartRow() != row || cell->GetEndRow() != row)) continue;
        needed[row - first] = std::max(needed[row - first], cell->CalcHeight(this));
      }
    }
  }
  // Each pass gives the smallest shortfall of a merged cell to the last row of its span.
  while (widened) {
    int bestDeficit = 0;
    int bestRow = -1;
    for (int col = 0; col < GetColCount(); ++col) {
      for (int row = first; row <= last;) {
        TTabrixCell* cell = ReadCell(col, row);
        if (cell == nullptr) {
          ++row;
          continue;
        }
        const int endRow = std::min(last, cell->GetEndRow());
        int have = 0;
        for (int r = std::max(first, cell->GetStartRow()); r <= endRow; ++r) have += needed[r - first];
        const int deficit = cell->CalcHeight(this) - have;
        if (deficit > 0 && (bestRow < 0 || deficit < bestDeficit)) {
          bestDeficit = deficit;
          bestRow = endRow;
        }
        row = std::max(row, endRow) + 1;
      }
    }
    if (bestRow < 0) break;
    needed[bestRow - first] += bestDeficit;
  }
  bool result = false;
  for (int row = first; row <= last; ++row) {
    const int want = needed[row - first] != 0 ? needed[row - first] : GetDefaultRowHeight();
    const int current = GetRowHeights(row);
    if (!((Increase && current < want) || (Decrease && current > want))) continue;
    int height = want;
    bool canResize = true;
    ResizeRow(row, height, canResize);
    if (canResize && height != current) {
      SetRowHeights(row, height);
      result = GetRowHeights(row) != current;
    }
  }
  return result;
}
