// Fitting row heights to what their cells need, merged cells spread over the rows they cover.
#include <algorithm>
#include <utility>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixTextLooks.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/system/ScopeGuards.h"

namespace {

// The rows fitted together: one row, or the band of rows its merged cells reach.
struct TFittedRows {
  int First;
  int Last;
  bool Merged;  // merged cells reach past the row
};

// Widens the band around Row until every merged cell touching it lies wholly inside.
TFittedRows CloseUnderMerging(const TTabrix& Grid, int Row, bool AnySpans) {
  TFittedRows band{Row, Row, false};
  for (bool grew = AnySpans; grew;) {
    grew = false;
    for (int row = band.First; row <= band.Last && !grew; ++row) {
      for (int col = 0; col < Grid.GetColCount() && !grew; ++col) {
        const TTabrixCell* cell = Grid.ReadCell(col, row);
        if (cell == nullptr) continue;
        if (cell->GetStartRow() < band.First || cell->GetEndRow() > band.Last) {
          band.First = std::min(band.First, cell->GetStartRow());
          band.Last = std::max(band.Last, cell->GetEndRow());
          grew = band.Merged = true;
        }
      }
    }
  }
  return band;
}

// The merged cell of the band with the smallest shortfall over the heights its rows need so
// far, as that shortfall and the last row of the band it covers; no row when all fit.
std::pair<int, int> SmallestShortfall(TTabrix& Grid, const TFittedRows& Band, const std::vector<int>& Needed) {
  int bestDeficit = 0;
  int bestRow = -1;
  for (int col = 0; col < Grid.GetColCount(); ++col) {
    for (int row = Band.First; row <= Band.Last;) {
      TTabrixCell* cell = Grid.ReadCell(col, row);
      if (cell == nullptr) {
        ++row;
        continue;
      }
      const int endRow = std::min(Band.Last, cell->GetEndRow());
      int have = 0;
      for (int r = std::max(Band.First, cell->GetStartRow()); r <= endRow; ++r) have += Needed[r - Band.First];
      const int deficit = cell->CalcHeight(&Grid) - have;
      if (deficit > 0 && (bestRow < 0 || deficit < bestDeficit)) {
        bestDeficit = deficit;
        bestRow = endRow;
      }
      row = std::max(row, endRow) + 1;
    }
  }
  return {bestDeficit, bestRow};
}

// How far ahead of the cell measured a walk through the store asks for a cell's memory.
constexpr int kCellsAhead = 8;

// Sets the row's height to what it needs (the default height when it needs none), as far as
// Increase and Decrease allow. True when a height was set; Changed tells whether it differs.
bool FitRow(TTabrix& Grid, int Row, int Needed, bool Increase, bool Decrease, bool& Changed) {
  const int want = Needed != 0 ? Needed : Grid.GetDefaultRowHeight();
  const int current = Grid.GetRowHeights(Row);
  if (!((Increase && current < want) || (Decrease && current > want))) return false;
  int height = want;
  bool canResize = true;
  Grid.ResizeRow(Row, height, canResize);
  if (!canResize || height == current) return false;
  Grid.SetRowHeights(Row, height);
  Changed = Grid.GetRowHeights(Row) != current;
  return true;
}

}  // namespace

const TTextLook* TSharedTextLooks::Find(int Col, TBand Band) const {
  const size_t index = (static_cast<size_t>(Col) * bdCount) + Band;
  return index < FLooks.size() && FLooks[index] ? &*FLooks[index] : nullptr;
}

void TSharedTextLooks::Keep(int Col, TBand Band, const TTextLook& Look) {
  const size_t index = (static_cast<size_t>(Col) * bdCount) + Band;
  if (index >= FLooks.size()) FLooks.resize(index + 1);
  FLooks[index] = Look;
}

bool TTabrix::FitsRowsInOneWalk() const {
  return !OnResizeRow && !OnRowHeightChanged && FUsedCells->GetSpanList().empty();
}

std::vector<int> TTabrix::NeededRowHeights(const std::vector<bool>* Wanted) {
  // Without merged cells each cell needs its own row alone: one walk through the cells in the
  // order they are kept measures them all, where finding every cell of every row would search
  // for each.
  std::vector<int> needed(std::max(0, GetRowCount()), 0);
  if (FSharedTextLooks != nullptr) FSharedTextLooks->KeepLinesOfWalk(GetRowCount());
  // Without hidden lines every line shows at its own number.
  const bool noneHidden = GetHiddenRowCount() == 0 && GetHiddenColCount() == 0;
  const int count = FUsedCells->GetCount();
  for (int i = 0; i < count; ++i) {
    auto* cell = static_cast<TTabrixCell*>(FUsedCells->GetItem(i));
    // Cells made in another order than they are kept lie scattered in memory, and so do their
    // texts: asking for a later cell, and then for its text, ahead of time hides the waits for
    // them behind the measuring of this one.
    if (i + (2 * kCellsAhead) < count) __builtin_prefetch(FUsedCells->GetItem(i + (2 * kCellsAhead)));
    if (i + kCellsAhead < count)
      static_cast<TTabrixCell*>(FUsedCells->GetItem(i + kCellsAhead))->GetValue().PrefetchText();
    // Unmerged, a cell starts where its own row and column show.
    const int row = noneHidden ? cell->GetID2() : RowVisibleNumber(cell->GetID2());
    if (row < 0 || row >= GetRowCount() || (Wanted != nullptr && !(*Wanted)[row])) continue;
    const int col = noneHidden ? cell->GetID() : ColumnVisibleNumber(cell->GetID());
    if (col < 0 || col >= GetColCount()) continue;
    needed[row] = std::max(needed[row], cell->CalcHeightBeyond(this, needed[row]));
  }
  return needed;
}

bool TTabrix::RefitAllRows(bool Increase, bool Decrease) {
  TSharedTextLooks looks;
  // A handler of a row's new height may change what the next rows' cells look like.
  const bool shareLooks = !OnResizeRow && !OnRowHeightChanged;
  const TScopedValue<TSharedTextLooks*> sharing(FSharedTextLooks, shareLooks ? &looks : nullptr);
  bool changed = false;
  if (FitsRowsInOneWalk()) {
    const std::vector<int> needed = NeededRowHeights(nullptr);
    for (int row = 0; row < GetRowCount(); ++row) {
      bool rowChanged = false;
      changed = (FitRow(*this, row, needed[row], Increase, Decrease, rowChanged) && rowChanged) || changed;
    }
    return changed;
  }
  for (int row = 0; row < GetRowCount(); ++row) changed = DoResizeRow(row, Increase, Decrease) || changed;
  return changed;
}

bool TTabrix::CheckedResizeRow(int ARow) {
  const bool increase = FTabrixOptions.Contains(tbxoAutoIncreaseRowHeights);
  const bool decrease = FTabrixOptions.Contains(tbxoAutoDecreaseRowHeights);
  if (!increase && !decrease) return false;
  return DoResizeRow(ARow, increase, decrease);
}

std::vector<bool> TTabrix::CheckedResizeRows(const std::vector<int>& Rows) {
  std::vector<bool> resized(Rows.size(), false);
  const bool increase = FTabrixOptions.Contains(tbxoAutoIncreaseRowHeights);
  const bool decrease = FTabrixOptions.Contains(tbxoAutoDecreaseRowHeights);
  if (!increase && !decrease) return resized;
  // A walk through every cell pays once rows are many; a few rows are each found in the store.
  constexpr size_t kRowsPerWalk = 16;
  if (!FitsRowsInOneWalk() || Rows.size() * kRowsPerWalk < static_cast<size_t>(GetRowCount())) {
    for (size_t i = 0; i < Rows.size(); ++i) resized[i] = DoResizeRow(Rows[i], increase, decrease);
    return resized;
  }
  std::vector<bool> wanted(GetRowCount(), false);
  for (const int row : Rows) wanted[row] = true;
  const std::vector<int> needed = NeededRowHeights(&wanted);
  for (size_t i = 0; i < Rows.size(); ++i) {
    bool changed = false;
    resized[i] = FitRow(*this, Rows[i], needed[Rows[i]], increase, decrease, changed) && changed;
  }
  return resized;
}

bool TTabrix::DoResizeRow(int ARow, bool Increase, bool Decrease) {
  if (ARow < 0 || ARow >= GetRowCount()) return false;
  const TFittedRows band = CloseUnderMerging(*this, ARow, !FUsedCells->GetSpanList().empty());
  const int first = band.First;
  const int last = band.Last;
  const bool widened = band.Merged;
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
      if (col >= 0 && col < GetColCount()) needed[0] = std::max(needed[0], cell->CalcHeightBeyond(this, needed[0]));
    }
  } else {
    for (int row = first; row <= last; ++row) {
      for (int col = 0; col < GetColCount(); ++col) {
        TTabrixCell* cell = ReadCell(col, row);
        if (cell == nullptr || cell->GetStartCol() != col) continue;
        if (widened && (cell->GetStartRow() != row || cell->GetEndRow() != row)) continue;
        needed[row - first] = std::max(needed[row - first], cell->CalcHeightBeyond(this, needed[row - first]));
      }
    }
  }
  // Each pass gives the smallest shortfall of a merged cell to the last row of its span.
  while (widened) {
    const auto [deficit, row] = SmallestShortfall(*this, band, needed);
    if (row < 0) break;
    needed[row - first] += deficit;
  }
  bool result = false;
  for (int row = first; row <= last; ++row) {
    bool changed = false;
    if (FitRow(*this, row, needed[row - first], Increase, Decrease, changed)) result = changed;
  }
  return result;
}
