// The selection follows rows and columns as they are inserted, deleted, moved and sorted.
#include <algorithm>
#include <tuple>

#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixSelection.h"

void TTabrix::LineInsertedInSelection(TGridAxis Axis, int Visible) {
  if (!FTabrixOptions.Contains(tbxoMultiSelect)) return;
  Axis == TGridAxis::Col ? FSelection->InsertColumn(Visible) : FSelection->InsertRow(Visible);
}

void TTabrix::LineDeletedInSelection(TGridAxis Axis, int Visible) {
  if (!FTabrixOptions.Contains(tbxoMultiSelect)) return;
  Axis == TGridAxis::Col ? FSelection->DeleteColumn(Visible) : FSelection->DeleteRow(Visible);
}

void TTabrix::LineMovedInSelection(TGridAxis Axis, int From, int To) {
  if (!FTabrixOptions.Contains(tbxoMultiSelect)) return;
  Axis == TGridAxis::Col ? FSelection->MoveColumn(From, To) : FSelection->MoveRow(From, To);
}

void TTabrixSelection::InsertRow(int ARow) { FRegion->MoveDown(ARow); }

void TTabrixSelection::InsertColumn(int ACol) { FRegion->MoveRight(ACol); }

void TTabrixSelection::DeleteRow(int ARow) {
  FRegion->RemoveRect(TRect{0, ARow, FGrid->GetColCount(), ARow + 1});
  FRegion->MoveUp(ARow + 1);
}

void TTabrixSelection::DeleteColumn(int ACol) {
  FRegion->RemoveRect(TRect{ACol, 0, ACol + 1, FGrid->GetRowCount()});
  FRegion->MoveLeft(ACol + 1);
}

void TTabrixSelection::MoveRow(int From, int To) { MoveStrip(TGridAxis::Row, From, To); }

void TTabrixSelection::MoveColumn(int From, int To) { MoveStrip(TGridAxis::Col, From, To); }

void TTabrixSelection::MoveStrip(TGridAxis Axis, int From, int To) {
  if (From == To) return;
  const bool columns = Axis == TGridAxis::Col;
  const TRect strip =
      columns ? TRect{From, 0, From + 1, FGrid->GetRowCount()} : TRect{0, From, FGrid->GetColCount(), From + 1};
  TTabrixRects kept;
  FRegion->GetRects(kept);
  kept.IntersectWith(strip);
  if (kept.Count() > 0) FRegion->RemoveRect(strip);
  // The strip's old place is empty now: open its new place and close the old one, in the order
  // that keeps the numbers between them meaningful. Each cell shifts exactly once.
  auto open = [&](int n) { columns ? FRegion->MoveRight(n) : FRegion->MoveDown(n); };
  auto close = [&](int n) { columns ? FRegion->MoveLeft(n) : FRegion->MoveUp(n); };
  if (From >= To) {
    open(To);
    close(From + 1);
  } else {
    close(From + 1);
    open(To);
  }
  for (int i = 0; i < kept.Count(); ++i) {
    TRect piece = kept.Get(i);
    if (columns)
      OffsetRect(piece, To - From, 0);
    else
      OffsetRect(piece, 0, To - From);
    FRegion->AddRectRgn(piece);
  }
}

void TTabrixSelection::PermuteRows(const std::vector<int>& NewRowOf) {
  auto newRow = [&](int32_t row) {
    return row >= 0 && static_cast<size_t>(row) < NewRowOf.size() ? NewRowOf[row] : row;
  };
  TTabrixRects old;
  FRegion->GetRects(old);
  // Each rectangle is cut into runs of rows that stay neighbours after the move.
  std::vector<TRect> pieces;
  for (int i = 0; i < old.Count(); ++i) {
    const TRect r = old.Get(i);
    for (int32_t row = r.Top; row < r.Bottom;) {
      const int32_t target = newRow(row);
      int32_t end = row + 1;
      while (end < r.Bottom && newRow(end) == target + (end - row)) ++end;
      pieces.push_back(TRect{r.Left, target, r.Right, target + (end - row)});
      row = end;
    }
  }
  // Pieces of one column span that now touch become one, and the rest is added top to bottom,
  // which a region takes in without reshuffling what it already holds.
  std::sort(pieces.begin(), pieces.end(), [](const TRect& a, const TRect& b) {
    return std::tie(a.Left, a.Right, a.Top) < std::tie(b.Left, b.Right, b.Top);
  });
  std::vector<TRect> merged;
  for (const TRect& piece : pieces) {
    if (!merged.empty() && merged.back().Left == piece.Left && merged.back().Right == piece.Right &&
        merged.back().Bottom == piece.Top) {
      merged.back().Bottom = piece.Bottom;
    } else {
      merged.push_back(piece);
    }
  }
  std::sort(merged.begin(), merged.end(),
            [](const TRect& a, const TRect& b) { return std::tie(a.Top, a.Left) < std::tie(b.Top, b.Left); });
  FRegion->Clear();
  for (const TRect& piece : merged) FRegion->AddRectRgn(piece);
  FRegion->TryConvertToGDI();
}
