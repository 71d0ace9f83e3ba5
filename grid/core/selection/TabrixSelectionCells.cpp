// The selection's cells: single-cell tests, counting and enumeration, and repainting them all.
#include <unordered_set>

#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/classes/ThreadList.h"

namespace {

// The visible area of a merged cell, half-open.
TRect MergedArea(const TTabrixCell* Cell) {
  // The cell's end column and row are inclusive, so one is added to each: a cell spanning columns
  // 2 to 4 gives Left 2 and Right 5.
  return TRect{Cell->GetStartCol(), Cell->GetStartRow(), Cell->GetEndCol() + 1, Cell->GetEndRow() + 1};
}

// The product is taken in 64 bits so that a wide rectangle covering many rows cannot overflow an
// int. An empty rectangle counts 0.
int64_t Area(const TRect& R) {
  if (IsRectEmpty(R)) return 0;
  return (int64_t{R.Right} - R.Left) * (int64_t{R.Bottom} - R.Top);
}

}  // namespace

// Empty is set before the shape test, so callers learn it even when the result is false.
bool TTabrixSelection::IsSingleCell(TTabrixCell*& Cell, bool& Empty) {
  Cell = nullptr;
  Empty = FRegion->IsEmpty();
  if (!FRegion->IsSimple()) return false;
  const TRect r = FRegion->GetRect();
  // A lone position always counts, and GetCells creates its cell when it is absent.
  if (r.Right - r.Left == 1 && r.Bottom - r.Top == 1) {
    Cell = FGrid->GetCells(r.Left, r.Top);
    return true;
  }
  // A larger rectangle counts only when every position reads the same existing cell object, which
  // is what a merged cell covering all of it gives. ReadCell does not create cells, so a missing
  // top-left cell fails at once.
  TTabrixCell* first = FGrid->ReadCell(r.Left, r.Top);
  if (first == nullptr) return false;
  for (int32_t row = r.Top; row < r.Bottom; ++row) {
    for (int32_t col = r.Left; col < r.Right; ++col) {
      if (FGrid->ReadCell(col, row) != first) return false;
    }
  }
  Cell = first;
  return true;
}

bool TTabrixSelection::Contains(const TTabrixCell* Cell) const {
  if (Cell->GetMerged()) return FRegion->IsPartOfRectInRegion(MergedArea(Cell));
  return FRegion->PointInRegion(Cell->GetStartCol(), Cell->GetStartRow());
}

int64_t TTabrixSelection::GetUniqueCount() const {
  int64_t count = GetCount();
  const auto& merges = FGrid->GetUsedCells()->GetSpanList();
  if (merges.empty()) return count;
  TTabrixRects rects;
  FRegion->GetRects(rects);
  // Every position counts once, except that a merged cell's further positions are taken off.
  for (const TTabrixDualCollectionItem* item : merges) {
    const TRect area = MergedArea(static_cast<const TTabrixCell*>(item));
    int64_t positions = 0;
    for (int i = 0; i < rects.Count(); ++i) {
      TRect common;
      if (IntersectRect(common, rects.Get(i), area)) positions += Area(common);
    }
    if (positions > 1) count -= positions - 1;
  }
  return count;
}

TTabrixCell* TTabrixSelection::GetCells(int64_t Index) {
  if (Index < 0) RaiseIndexOutOfRange();
  TTabrixRects rects;
  FRegion->GetRects(rects);
  for (int i = 0; i < rects.Count(); ++i) {
    const TRect& r = rects.Get(i);
    const int64_t area = Area(r);
    // Index runs through the rectangles in the region's order and row by row within each. With a
    // width of 3, Index 4 gives column Left+1 and row Top+1.
    if (Index < area) {
      const int64_t width = r.Right - r.Left;
      return FGrid->GetCells(static_cast<int>(r.Left + Index % width), static_cast<int>(r.Top + Index / width));
    }
    Index -= area;
  }
  // This is reached when Index is at least the total number of positions.
  RaiseIndexOutOfRange();
}

void TTabrixSelection::CollectCells(TThreadList& List) {
  ForEachPosition([&](int32_t col, int32_t row) { List.Add(FGrid->GetCells(col, row)); });
}

void TTabrixSelection::InvalidateCells() {
  // Nothing is repainted without a window handle, while redraw is off, or inside an update.
  // Callers get no deferred repaint.
  if (!FGrid->HandleAllocated() || !FGrid->GetRedrawEnabled() || FGrid->GetUpdateCount() > 0) return;
  TTabrixRects rects;
  FRegion->GetRects(rects);
  for (int i = 0; i < rects.Count(); ++i) {
    const TRect& r = rects.Get(i);
    // The half-open rectangle becomes the grid's inclusive form.
    FGrid->InvalidateGridRect(TGridRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1});
  }
}

// A cell's own selected state is the selection's: the cell store keeps no mark of it.
bool TTabrixCell::GetSelected() const { return GetGrid()->GetSelectionObject()->Contains(this); }

// A cell's selected colours show only while it is selected.
void TTabrixCell::SetSelectedColor(TColor Value) {
  if (Value == GetSelectedColor()) return;
  WriteFSelectedColor(Value);
  // A selected colour only shows on a selected cell, so other cells are not repainted.
  if (GetSelected()) Invalidate();
}

void TTabrixCell::SetSelectedFontColor(TColor Value) {
  if (Value == GetSelectedFontColor()) return;
  WriteFSelectedFontColor(Value);
  if (GetSelected()) Invalidate();
}

void TTabrixCell::SetSelected(bool Value) {
  TTabrix* grid = GetGrid();
  TTabrixSelection* selection = grid->GetSelectionObject();
  const int col = GetStartCol();
  const int row = GetStartRow();
  // While loading, the visibility, equality and header checks are skipped and nothing repaints.
  // Cells without a place are ignored.
  if (grid->IsLoading()) {
    if (col < 0 || row < 0) return;
    if (Value) {
      selection->AddCoord(col, row, false, false);
    } else {
      selection->RemoveCoord(col, row, false, false);
    }
    return;
  }
  if (!GetVisible() || Value == GetSelected()) return;
  // With spreadsheet headers set to 1, the header row and column are never selected this way.
  if (grid->GetSpreadsheetHeaders() == 1 && (col == 0 || row == 0)) return;
  const bool repaint = grid->GetVisible() && grid->GetUpdateCount() == 0;
  if (Value) {
    selection->AddCoord(col, row, repaint, false);
  } else {
    // Fire is false, so deselecting through the cell raises no OnCellDeselected.
    selection->RemoveCoord(col, row, false, repaint);
  }
}
