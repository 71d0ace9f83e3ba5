// The selection follows rows and columns as they are inserted, deleted, moved and sorted.
#include <algorithm>
#include <tuple>

#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixSelection.h"

void TTabrix::LineInsertedInSelection(TGridAxis Axis, int Visible) {
  if (!FTabrixOptions.Contains(tbxoMultiSelect)) return;
  FSelection->InsertLine(Axis, Visible);
}

void TTabrix::LineDeletedInSelection(TGridAxis Axis, int Visible) {
  if (!FTabrixOptions.Contains(tbxoMultiSelect)) return;
  FSelection->DeleteLine(Axis, Visible);
}

void TTabrix::LineMovedInSelection(TGridAxis Axis, int From, int To) {
  if (!FTabrixOptions.Contains(tbxoMultiSelect)) return;
  FSelection->MoveLine(Axis, From, To);
}

void TTabrixSelection::InsertLine(TGridAxis Axis, int Visible) { OpenAt(Axis, Visible); }

void TTabrixSelection::DeleteLine(TGridAxis Axis, int Visible) {
  FRegion->RemoveRect(Strip(Axis, Visible));
  CloseAt(Axis, Visible + 1);
}

TRect TTabrixSelection::Strip(TGridAxis Axis, int Index) const {
  TGridCoord first{0, 0};
  TGridCoord past{0, 0};
  Along(Axis, first) = Index;
  Along(Axis, past) = Index + 1;
  Along(Across(Axis), past) = FGrid->Lines(Across(Axis)).GetCount();
  return TRect{first.X, first.Y, past.X, past.Y};
}

// The region moves by direction; a choice reads more plainly here than a table of its members.
void TTabrixSelection::OpenAt(TGridAxis Axis, int First) {
  Axis == TGridAxis::Col ? FRegion->MoveRight(First) : FRegion->MoveDown(First);
}

void TTabrixSelection::CloseAt(TGridAxis Axis, int First) {
  Axis == TGridAxis::Col ? FRegion->MoveLeft(First) : FRegion->MoveUp(First);
}

void TTabrixSelection::MoveLine(TGridAxis Axis, int From, int To) {
  if (From == To) return;
  const TRect strip = Strip(Axis, From);
  TTabrixRects kept;
  FRegion->GetRects(kept);
  kept.IntersectWith(strip);
  if (kept.Count() > 0) FRegion->RemoveRect(strip);
  // The strip's old place is empty now: open its new place and close the old one, in the order
  // that keeps the numbers between them meaningful. Each cell shifts exactly once.
  if (From >= To) {
    OpenAt(Axis, To);
    CloseAt(Axis, From + 1);
  } else {
    CloseAt(Axis, From + 1);
    OpenAt(Axis, To);
  }
  TGridCoord shift{0, 0};
  Along(Axis, shift) = To - From;
  for (int i = 0; i < kept.Count(); ++i) {
    TRect piece = kept.Get(i);
    OffsetRect(piece, shift.X, shift.Y);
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
