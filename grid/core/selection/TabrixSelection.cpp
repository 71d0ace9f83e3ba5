// The selection's shape, its tests and the edits that change it.
#include "grid/core/selection/TabrixSelection.h"

#include <unordered_set>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"

namespace {

// Grid rectangles are inclusive; the region's are half-open.
TRect HalfOpen(const TGridRect& R) { return TRect{R.Left, R.Top, R.Right + 1, R.Bottom + 1}; }

}  // namespace

// The inclusive grid rectangle is stored half-open: {1, 2, 3, 4} becomes the region 1, 2, 4, 5.
TTabrixSelection::TTabrixSelection(TTabrix* AGrid, const TGridRect& Rect, bool UnlimitedRegions)
    : FGrid(AGrid),
      FRegion(std::make_unique<TTabrixRegion>(Rect.Left, Rect.Top, Rect.Right + 1, Rect.Bottom + 1, UnlimitedRegions)) {
}

TTabrixSelection::~TTabrixSelection() = default;

bool TTabrixSelection::IsSimple() const { return FRegion->IsSimple(); }

bool TTabrixSelection::IsMultiple() const { return !FRegion->IsEmpty() && !FRegion->IsSimple(); }

bool TTabrixSelection::IsCoordSelected(int ACol, int ARow) const { return FRegion->PointInRegion(ACol, ARow); }

// Column and row tests span from the header count up to the count, half-open, so a header row or
// column is left out. The Was variants ask the same of the region's earlier state, and
// InvalidateChanges compares the two.
bool TTabrixSelection::IsColSelected(int ACol) const {
  return FRegion->IsPartOfRectInRegion(TRect{ACol, FGrid->GetSpreadsheetHeaders(), ACol + 1, FGrid->GetRowCount()});
}

bool TTabrixSelection::IsRowSelected(int ARow) const {
  return FRegion->IsPartOfRectInRegion(TRect{FGrid->GetSpreadsheetHeaders(), ARow, FGrid->GetColCount(), ARow + 1});
}

bool TTabrixSelection::IsEntireColSelected(int ACol) const {
  return FRegion->IsEntireRectInRegion(TRect{ACol, FGrid->GetSpreadsheetHeaders(), ACol + 1, FGrid->GetRowCount()});
}

bool TTabrixSelection::IsEntireRowSelected(int ARow) const {
  return FRegion->IsEntireRectInRegion(TRect{FGrid->GetSpreadsheetHeaders(), ARow, FGrid->GetColCount(), ARow + 1});
}

bool TTabrixSelection::WasColSelected(int ACol) const {
  return FRegion->WasPartOfRectInRegion(TRect{ACol, FGrid->GetSpreadsheetHeaders(), ACol + 1, FGrid->GetRowCount()});
}

bool TTabrixSelection::WasRowSelected(int ARow) const {
  return FRegion->WasPartOfRectInRegion(TRect{FGrid->GetSpreadsheetHeaders(), ARow, FGrid->GetColCount(), ARow + 1});
}

bool TTabrixSelection::WasEntireColSelected(int ACol) const {
  return FRegion->WasEntireRectInRegion(TRect{ACol, FGrid->GetSpreadsheetHeaders(), ACol + 1, FGrid->GetRowCount()});
}

bool TTabrixSelection::WasEntireRowSelected(int ARow) const {
  return FRegion->WasEntireRectInRegion(TRect{FGrid->GetSpreadsheetHeaders(), ARow, FGrid->GetColCount(), ARow + 1});
}

bool TTabrixSelection::IsEverythingSelected() const {
  const int h = FGrid->GetSpreadsheetHeaders();
  return FRegion->IsEntireRectInRegion(TRect{h, h, FGrid->GetColCount(), FGrid->GetRowCount()});
}

int64_t TTabrixSelection::GetCount() const { return FRegion->GetCount(); }

// An empty selection gives {-1, -1, -1, -1}, which Assign turns back into a cleared region;
// otherwise right and bottom lose one, so 2, 3, 5, 7 gives {2, 3, 4, 6}.
TGridRect TTabrixSelection::GetRect() const {
  if (FRegion->IsEmpty()) return TGridRect{-1, -1, -1, -1};
  const TRect r = FRegion->GetRect();
  return TGridRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
}

void TTabrixSelection::Assign(const TGridRect& Rect) {
  if (Rect.Left == -1) {
    FRegion->Clear();
  } else {
    FRegion->SetRectRegion(Rect.Left, Rect.Top, Rect.Right + 1, Rect.Bottom + 1);
  }
}

// Taken before each change, so that InvalidateChanges can see a switch in either state.
void TTabrixSelection::RecordState() {
  FWasMultiple = IsMultiple();
  FWasEverythingSelected = IsEverythingSelected();
}

// Backup is taken only when the change is to be repainted here, since InvalidateChanges works
// against it; DoSetSelection and SelectAll pass false and repaint the whole grid themselves.
void TTabrixSelection::AddGridRect(const TGridRect& Rect, bool Replace, bool Invalidate) {
  RecordState();
  if (Invalidate) FRegion->Backup();
  if (Replace) {
    FRegion->SetRectRegion(Rect.Left, Rect.Top, Rect.Right + 1, Rect.Bottom + 1);
  } else {
    FRegion->AddRectRgn(HalfOpen(Rect));
  }
  if (Invalidate) InvalidateChanges();
}

void TTabrixSelection::ReplaceGridRect(const TGridRect& OldRect, const TGridRect& NewRect, bool Invalidate) {
  RecordState();
  if (Invalidate) FRegion->Backup();
  FRegion->ReplaceRect(HalfOpen(OldRect), HalfOpen(NewRect));
  if (Invalidate) InvalidateChanges();
}

int TTabrixSelection::FirstSelectableColumn() const {
  return FGrid->GetOptions().Contains(tbxoSelectFixedCols) ? FGrid->GetSpreadsheetHeaders() : FGrid->GetFixedCols();
}

// Row select gives the whole row from the first selectable column. A cell read at the position
// gives its full span, so a merge over columns 2 to 3 and rows 5 to 6 gives 2, 5, 4, 7. Otherwise
// the area is the single position.
TRect TTabrixSelection::CoordArea(int ACol, int ARow) const {
  if (FGrid->GetOptions().Contains(tbxoRowSelect)) {
    return TRect{FirstSelectableColumn(), ARow, FGrid->GetColCount(), ARow + 1};
  }
  if (TTabrixCell* cell = FGrid->ReadCell(ACol, ARow)) {
    return TRect{cell->GetStartCol(), cell->GetStartRow(), cell->GetEndCol() + 1, cell->GetEndRow() + 1};
  }
  return TRect{ACol, ARow, ACol + 1, ARow + 1};
}

void TTabrixSelection::AddCoord(int ACol, int ARow, bool Invalidate, bool Replace) {
  const TRect area = CoordArea(ACol, ARow);
  AddGridRect(TGridRect{area.Left, area.Top, area.Right - 1, area.Bottom - 1}, Replace, Invalidate);
}

void TTabrixSelection::RemoveCoord(int ACol, int ARow, bool Fire, bool Invalidate) {
  const TRect area = CoordArea(ACol, ARow);
  RecordState();
  if (Invalidate) FRegion->Backup();
  // The whole area is removed, so removing any position of a merged cell deselects all of it.
  FRegion->RemoveRect(area);
  if (Invalidate) InvalidateChanges();
  if (Fire && FGrid->OnCellDeselected) FireDeselected(area);
}

void TTabrixSelection::FireDeselected(const TRect& Area) {
  std::unordered_set<const TTabrixCell*> reportedMerges;
  for (int row = Area.Top; row < Area.Bottom; ++row) {
    for (int col = Area.Left; col < Area.Right; ++col) {
      const TTabrixCell* cell = FGrid->ReadCell(col, row);
      // A merged cell is reported once, at the first of its positions the row-by-row scan meets;
      // every other position, empty ones included, is reported with its own column and row.
      if (cell != nullptr && cell->GetMerged() && !reportedMerges.insert(cell).second) continue;
      FGrid->OnCellDeselected(FGrid, col, row);
    }
  }
}

bool TTabrixSelection::Invert() {
  // Inverts only within the selectable area, then repaints the whole grid; the result is always
  // true.
  FRegion->Invert(SelectableArea());
  FGrid->Invalidate();
  return true;
}

// Half-open. Rows start at the header count when fixed rows are selectable, else after the fixed
// rows.
TRect TTabrixSelection::SelectableArea() const {
  const int firstRow =
      FGrid->GetOptions().Contains(tbxoSelectFixedRows) ? FGrid->GetSpreadsheetHeaders() : FGrid->GetFixedRows();
  return TRect{FirstSelectableColumn(), firstRow, FGrid->GetColCount(), FGrid->GetRowCount()};
}

// Cuts the region to SelectableArea, which drops fixed cells that may not be selected and
// positions past the current counts.
void TTabrixSelection::Check() { FRegion->Restrict(SelectableArea()); }

// Left and Right are half-open bounds. An existing region is stretched sideways; an empty one
// becomes the current row alone, and with no current row it stays empty.
void TTabrixSelection::RowSelect(int Left, int Right) {
  if (!FRegion->IsEmpty()) {
    FRegion->ExpandLeftRight(Left, Right);
  } else if (FGrid->GetRow() >= 0) {
    FRegion->SetRectRegion(Left, FGrid->GetRow(), Right, FGrid->GetRow() + 1);
  }
}

void TTabrixSelection::InvalidateChanges() {
  // A change in multiplicity or in everything being selected repaints the whole grid and skips the
  // finer repaints below.
  if (IsMultiple() != FWasMultiple || IsEverythingSelected() != FWasEverythingSelected) {
    FGrid->Invalidate();
    return;
  }
  // With one header row and column and heading highlight on, a header cell is repainted when its
  // column or row changed in being partly or entirely selected; index 0 is the header itself, so
  // fixed ones start at 1.
  if (FGrid->GetSpreadsheetHeaders() == 1 && FGrid->GetSpreadsheetOptions().Contains(soExcelStyleHeadingHighlight)) {
    auto colChanged = [this](int c) {
      return IsColSelected(c) != WasColSelected(c) || IsEntireColSelected(c) != WasEntireColSelected(c);
    };
    auto rowChanged = [this](int r) {
      return IsRowSelected(r) != WasRowSelected(r) || IsEntireRowSelected(r) != WasEntireRowSelected(r);
    };
    for (int c = 1; c < FGrid->GetFixedCols(); ++c) {
      if (colChanged(c)) FGrid->InvalidateCell(c, 0);
    }
    const int leftCol = FGrid->GetLeftCol();
    // The scrolled range runs to one past the visible count, bounded by the column count.
    for (int c = leftCol; c <= leftCol + FGrid->GetVisibleColCount() && c < FGrid->GetColCount(); ++c) {
      if (colChanged(c)) FGrid->InvalidateCell(c, 0);
    }
    for (int r = 1; r < FGrid->GetFixedRows(); ++r) {
      if (rowChanged(r)) FGrid->InvalidateCell(0, r);
    }
    const int topRow = FGrid->GetTopRow();
    for (int r = topRow; topRow >= 0 && r <= topRow + FGrid->GetVisibleRowCount() && r < FGrid->GetRowCount(); ++r) {
      if (rowChanged(r)) FGrid->InvalidateCell(0, r);
    }
  }
  // Each rectangle the region reports as changed is repainted, turned back into inclusive grid
  // coordinates.
  TTabrixRects changes;
  FRegion->CollectChanges(changes);
  for (int i = 0; i < changes.Count(); ++i) {
    const TRect& r = changes.Get(i);
    FGrid->InvalidateGridRect(TGridRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1});
  }
}
