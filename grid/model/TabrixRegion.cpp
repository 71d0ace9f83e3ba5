/*
 * Holds a cell set either in a system region or, where coordinates exceed the platform limit, in a
 * TTabrixRects list. FInRegionMode tells which form is live. Each operation uses the region when
 * the region is live and the operation's far edge fits; otherwise it first unpacks with
 * ConvertToList. Only RemoveRect and Invert try to go back to the region through TryConvertToGDI.
 * Backup snapshots the live form with its flag, so that the Was… queries and CollectChanges can
 * compare old and new contents.
 */
#include "grid/model/TabrixRegion.h"

#include <algorithm>
#include <limits>

namespace {

// The largest Right or Bottom a limited system region can hold.
constexpr int32_t RegionCoordLimit = 32767;

// Sums in 64 bits and clamps to the int32 range, so an edge at 2147483647 stays there instead of
// wrapping.
int32_t ShiftedCoord(int32_t Value, int32_t Delta) {
  const int64_t shifted = int64_t{Value} + Delta;
  return static_cast<int32_t>(
      std::clamp<int64_t>(shifted, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Computed in 64 bits because the width times the height of a large rectangle overflows 32 bits.
int64_t Area(const TRect& R) {
  if (IsRectEmpty(R)) return 0;
  return (int64_t{R.Right} - R.Left) * (int64_t{R.Bottom} - R.Top);
}

// Swaps columns and rows, so row code can act on columns.
TRect Transposed(const TRect& R) { return TRect{R.Top, R.Left, R.Bottom, R.Right}; }

void Transpose(TTabrixRects& Rects) {
  for (int i = 0; i < Rects.Count(); ++i) Rects.Get(i) = Transposed(Rects.Get(i));
}

// Opens an empty row N: entries from N on move one row down, an entry spanning N is split.
void OpenRow(TTabrixRects& Rects, int32_t N) {
  // Lower halves appended during the loop already sit at their shifted rows and must not move
  // again.
  const int startCount = Rects.Count();
  for (int i = 0; i < startCount; ++i) {
    TRect& entry = Rects.Get(i);
    if (N <= entry.Top) {
      entry.Top = ShiftedCoord(entry.Top, 1);
      entry.Bottom = ShiftedCoord(entry.Bottom, 1);
    } else if (N < entry.Bottom) {
      // Rows Top 3..Bottom 8 with N = 5 become 3..5 and 6..9, so row 5 is left empty.
      const TRect lower{entry.Left, N + 1, entry.Right, ShiftedCoord(entry.Bottom, 1)};
      entry.Bottom = N;
      Rects.Add(lower);
    }
  }
}

// Closes row N-1: entries from N on move one row up, an entry spanning N is split.
void CloseRowAbove(TTabrixRects& Rects, int32_t N) {
  const int startCount = Rects.Count();
  for (int i = 0; i < startCount; ++i) {
    TRect& entry = Rects.Get(i);
    if (N <= entry.Top) {
      entry.Top = ShiftedCoord(entry.Top, -1);
      entry.Bottom = ShiftedCoord(entry.Bottom, -1);
    } else if (N < entry.Bottom) {
      // Rows Top 3..Bottom 8 with N = 5 become 3..4 and 4..7: row 4 is dropped and rows 5..7 move
      // to 4..6.
      const TRect lower{entry.Left, N - 1, entry.Right, entry.Bottom - 1};
      entry.Bottom = N - 1;
      Rects.Add(lower);
    }
  }
}

// Columns are shifted as rows of the transposed list.
template <typename TRowShift>
void ShiftColumns(TTabrixRects& Rects, int32_t N, TRowShift RowShift) {
  // Transposing twice restores the orientation after the row shift.
  Transpose(Rects);
  RowShift(Rects, N);
  Transpose(Rects);
}

}  // namespace

TTabrixRegion::TTabrixRegion(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, bool UnlimitedRegions)
    : FUnlimitedRegions(UnlimitedRegions) {
  // FUnlimitedRegions is set first because SetRectRegion asks FitsRegion.
  SetRectRegion(Left, Top, Right, Bottom);
}

// Only the far edges are checked. With a limited region, a Right of 40000 forces list form.
bool TTabrixRegion::FitsRegion(int32_t Right, int32_t Bottom) const {
  return FUnlimitedRegions || (Right <= RegionCoordLimit && Bottom <= RegionCoordLimit);
}

// A no-op in list form. It leaves FRegion as it is, and the list alone is read until the flag
// turns back.
void TTabrixRegion::ConvertToList() {
  if (!FInRegionMode) return;
  FRects.AssignFromGDI(FRegion);
  FInRegionMode = false;
}

bool TTabrixRegion::IsEmpty() const {
  TRect box;
  return FInRegionMode ? FRegion.GetBox(box) == TRegionKind::Empty : FRects.Count() == 0;
}

bool TTabrixRegion::IsSimple() const {
  TRect box;
  return FInRegionMode ? FRegion.GetBox(box) == TRegionKind::Simple : FRects.Count() == 1;
}

bool TTabrixRegion::PointInRegion(int32_t Col, int32_t Row) const {
  if (FInRegionMode) return FRegion.PtInRegion(Col, Row);
  for (int i = 0; i < FRects.Count(); ++i)
    if (PtInRect(FRects.Get(i), Point(Col, Row))) return true;
  return false;
}

bool TTabrixRegion::IsEntireRectIn(const TSystemRegion& Region, const TTabrixRects& Rects, bool InRegion,
                                   const TRect& R) {
  // Region form: R is wholly inside when adding it leaves the region unchanged.
  if (InRegion) {
    TSystemRegion joined;
    joined.Combine(Region, TSystemRegion(R), TRegionCombineMode::Or);
    return joined == Region;
  }
  for (int i = 0; i < Rects.Count(); ++i)
    if (Rects.Get(i) == R) return true;
  return false;
}

bool TTabrixRegion::IsPartOfRectIn(const TSystemRegion& Region, const TTabrixRects& Rects, bool InRegion,
                                   const TRect& R) {
  if (InRegion) return Region.RectInRegion(R);
  TRect overlap;
  for (int i = 0; i < Rects.Count(); ++i)
    if (IntersectRect(overlap, Rects.Get(i), R)) return true;
  return false;
}

bool TTabrixRegion::IsEntireRectInRegion(const TRect& R) const {
  return IsEntireRectIn(FRegion, FRects, FInRegionMode, R);
}

bool TTabrixRegion::WasEntireRectInRegion(const TRect& R) const {
  return IsEntireRectIn(FBackupRegion, FBackupRects, FBackupInRegionMode, R);
}

bool TTabrixRegion::IsPartOfRectInRegion(const TRect& R) const {
  return IsPartOfRectIn(FRegion, FRects, FInRegionMode, R);
}

bool TTabrixRegion::WasPartOfRectInRegion(const TRect& R) const {
  return IsPartOfRectIn(FBackupRegion, FBackupRects, FBackupInRegionMode, R);
}

// Copies only the live form. The other backup field keeps whatever it held, so readers must go by
// FBackupInRegionMode.
void TTabrixRegion::Backup() {
  FBackupInRegionMode = FInRegionMode;
  if (FInRegionMode)
    FBackupRegion = FRegion;
  else
    FBackupRects.Assign(FRects);
}

void TTabrixRegion::Clear() {
  FRegion.SetRect(TRect{});
  FRects.Clear();
  // Clearing always returns to region form, whatever the limit.
  FInRegionMode = true;
}

void TTabrixRegion::SetRectRegion(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  const TRect r{Left, Top, Right, Bottom};
  if (FitsRegion(Right, Bottom)) {
    FRegion.SetRect(r);
    FRects.Clear();
    FInRegionMode = true;
  } else {
    // A rectangle past the limit lives as a one-entry list.
    FInRegionMode = false;
    FRects.AssignRect(r);
  }
}

void TTabrixRegion::AddRectRgn(const TRect& R) {
  // Once in list form, added rectangles stay in the list even if they fit.
  if (FInRegionMode && FitsRegion(R.Right, R.Bottom)) {
    FRegion.Combine(FRegion, TSystemRegion(R), TRegionCombineMode::Or);
  } else {
    ConvertToList();
    FRects.UnionWith(R);
  }
}

void TTabrixRegion::ReplaceRect(const TRect& OldRect, const TRect& NewRect) {
  // Only NewRect's edges decide the form. In region form OldRect is subtracted before NewRect is
  // added, so cells shared by both remain.
  if (FInRegionMode && FitsRegion(NewRect.Right, NewRect.Bottom)) {
    FRegion.Combine(FRegion, TSystemRegion(OldRect), TRegionCombineMode::Diff);
    FRegion.Combine(FRegion, TSystemRegion(NewRect), TRegionCombineMode::Or);
  } else {
    ConvertToList();
    FRects.Exclude(OldRect);
    FRects.UnionWith(NewRect);
  }
}

void TTabrixRegion::RemoveRect(const TRect& R) {
  if (FInRegionMode) {
    // A limited region holds nothing beyond the limit, so the rectangle is cut to it.
    TRect removed = R;
    if (!FUnlimitedRegions) {
      removed.Right = std::min(removed.Right, RegionCoordLimit);
      removed.Bottom = std::min(removed.Bottom, RegionCoordLimit);
    }
    FRegion.Combine(FRegion, TSystemRegion(removed), TRegionCombineMode::Diff);
  } else {
    FRects.Exclude(R);
    // Removing can bring every entry back under the limit, so the region form is tried again.
    TryConvertToGDI();
  }
}

void TTabrixRegion::CollectChanges(TTabrixRects& Out) {
  // Both sides in region form: the system region computes the XOR directly.
  if (FInRegionMode && FBackupInRegionMode) {
    TSystemRegion changed;
    changed.Combine(FBackupRegion, FRegion, TRegionCombineMode::Xor);
    Out.AssignFromGDI(changed);
    return;
  }
  // Whichever side is in region form is unpacked into its own list first.
  if (FBackupInRegionMode) FBackupRects.AssignFromGDI(FBackupRegion);
  if (FInRegionMode) FRects.AssignFromGDI(FRegion);
  // The mode flags are not changed here; the lists only feed the XOR.
  XorRectLists(FRects, FBackupRects, Out);
}

int64_t TTabrixRegion::GetCount() const {
  int64_t count = 0;
  if (FInRegionMode) {
    for (const TRect& r : FRegion.GetRects()) count += Area(r);
  } else {
    for (int i = 0; i < FRects.Count(); ++i) count += Area(FRects.Get(i));
  }
  return count;
}

TRect TTabrixRegion::GetRect() const {
  TRect box;
  if (FInRegionMode) {
    FRegion.GetBox(box);
    return box;
  }
  // Starts from an inverted box, so any entry widens it; with no entries that start value is
  // returned as is.
  box = TRect{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 0, 0};
  for (int i = 0; i < FRects.Count(); ++i) {
    const TRect& entry = FRects.Get(i);
    box.Left = std::min(box.Left, entry.Left);
    box.Top = std::min(box.Top, entry.Top);
    box.Right = std::max(box.Right, entry.Right);
    box.Bottom = std::max(box.Bottom, entry.Bottom);
  }
  return box;
}

void TTabrixRegion::Invert(const TRect& R) {
  if (FInRegionMode && FitsRegion(R.Right, R.Bottom)) {
    // R minus the region, computed by the system region.
    FRegion.Combine(TSystemRegion(R), FRegion, TRegionCombineMode::Diff);
    return;
  }
  ConvertToList();
  // R minus the region is what every entry's "R minus entry" pieces have in common.
  TTabrixRects inverted;
  // With no entries the loop never runs and the result is empty.
  for (int i = 0; i < FRects.Count(); ++i) {
    TXorRects pieces;
    SplitRectUnion(R, FRects.Get(i), pieces);
    // For an entry inside R, the pieces are R minus that entry. Intersecting these across all
    // entries leaves the cells of R outside every entry.
    if (i == 0)
      inverted.AssignXorRects(pieces);
    else
      inverted.IntersectWithXorRects(pieces);
  }
  FRects.Assign(inverted);
  TryConvertToGDI();
}

void TTabrixRegion::TryConvertToGDI() {
  if (FInRegionMode) return;
  // FRegion is rebuilt from scratch; if an entry is too large, the loop stops and the list form
  // stays.
  FRegion.SetRect(TRect{});
  for (int i = 0; i < FRects.Count(); ++i) {
    const TRect& entry = FRects.Get(i);
    if (!FitsRegion(entry.Right, entry.Bottom)) return;
    FRegion.Combine(FRegion, TSystemRegion(entry), TRegionCombineMode::Or);
  }
  FInRegionMode = true;
  FRects.Clear();
}

void TTabrixRegion::Restrict(const TRect& R) {
  // Region form: intersects with R directly.
  if (FInRegionMode && FitsRegion(R.Right, R.Bottom)) {
    FRegion.Combine(FRegion, TSystemRegion(R), TRegionCombineMode::And);
  } else {
    ConvertToList();
    FRects.Restrict(R);
  }
}

void TTabrixRegion::ExpandLeftRight(int32_t Left, int32_t Right) {
  // Only Right needs checking, since the row edges come from rectangles that already fit.
  if (FInRegionMode && FitsRegion(Right, 0)) {
    // A row touches the span when one of the region's rectangles holding that row does, so the
    // rows to fill come straight from the rectangles rather than from a walk over every row.
    TSystemRegion strips;
    for (const TRect& r : FRegion.GetRects()) {
      // Only rectangles sharing a column with Left..Right-1 contribute their rows.
      if (r.Left < Right && Left < r.Right)
        strips.Combine(strips, TSystemRegion(TRect{Left, r.Top, Right, r.Bottom}), TRegionCombineMode::Or);
    }
    FRegion.Combine(FRegion, strips, TRegionCombineMode::Or);
  } else {
    ConvertToList();
    FRects.SetLeftRight(Left, Right);
  }
}

// Read from FRegion even in list form, where that region is not the live one.
int32_t TTabrixRegion::Bottom() const {
  TRect box;
  FRegion.GetBox(box);
  return box.Bottom;
}

int32_t TTabrixRegion::Right() const {
  TRect box;
  FRegion.GetBox(box);
  return box.Right;
}

// The part inside Part is cut out, offset and merged back. Cells already at the target keep their
// place, because the merge is a union.
void TTabrixRegion::MoveRegionPart(const TRect& Part, int32_t DX, int32_t DY) {
  TSystemRegion moved;
  moved.Combine(FRegion, TSystemRegion(Part), TRegionCombineMode::And);
  FRegion.Combine(FRegion, moved, TRegionCombineMode::Diff);
  moved.Offset(DX, DY);
  FRegion.Combine(FRegion, moved, TRegionCombineMode::Or);
}

void TTabrixRegion::MoveDown(int32_t N) {
  // Row form is kept only if the bottom edge still fits after growing by one.
  if (FInRegionMode && FitsRegion(0, ShiftedCoord(Bottom(), 1))) {
    // Rows N..Bottom shift down by one, leaving row N empty.
    MoveRegionPart(TRect{0, N, Right(), Bottom()}, 0, 1);
    return;
  }
  ConvertToList();
  OpenRow(FRects, N);
  FRects.Normalize();
}

void TTabrixRegion::MoveUp(int32_t N) {
  // Moving up only shrinks coordinates, so the region form needs no fit check.
  if (FInRegionMode) {
    MoveRegionPart(TRect{0, N, Right(), Bottom()}, 0, -1);
    return;
  }
  // Already in list form, so no conversion is needed.
  CloseRowAbove(FRects, N);
  FRects.Normalize();
}

void TTabrixRegion::MoveRight(int32_t N) {
  // The right edge after the shift must still fit.
  if (FInRegionMode && FitsRegion(ShiftedCoord(Right(), 1), 0)) {
    MoveRegionPart(TRect{N, 0, Right(), Bottom()}, 1, 0);
    return;
  }
  ConvertToList();
  // Column N opens as row N of the transposed list.
  ShiftColumns(FRects, N, OpenRow);
  FRects.Normalize();
}

void TTabrixRegion::MoveLeft(int32_t N) {
  if (FInRegionMode) {
    MoveRegionPart(TRect{N, 0, Right(), Bottom()}, -1, 0);
    return;
  }
  // Column N-1 closes as row N-1 of the transposed list.
  ShiftColumns(FRects, N, CloseRowAbove);
  FRects.Normalize();
}

void TTabrixRegion::GetRects(TTabrixRects& Rects) const {
  if (FInRegionMode) {
    Rects.AssignFromGDI(FRegion);
  } else {
    Rects.Assign(FRects);
    // The list is sorted so that it comes out in top-then-left order like region bands; FRects
    // itself stays unsorted.
    Rects.Sort();
  }
}
