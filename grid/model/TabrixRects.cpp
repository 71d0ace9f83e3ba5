/*
 * Builds a rectangle-list region algebra. SplitRectUnion cuts the cells in exactly one of two
 * rectangles into up to four bands. TTabrixRects keeps a plain vector of rectangles and builds
 * union, exclusion, intersection and clipping on those bands, calling Normalize to drop empty and
 * duplicate entries and to merge neighbours. XorRectLists combines two lists into the cells in
 * exactly one of them, which is how a region's changes are found.
 */
#include "grid/model/TabrixRects.h"

#include <algorithm>

#include "platform/graphics/Region.h"
#include "platform/system/Exceptions.h"

// Closed on purpose: MakeBand probes points on the edges of the union box, and those must count as
// covered.
bool PointInRect(int32_t X, int32_t Y, const TRect& R) {
  return R.Left <= X && X <= R.Right && R.Top <= Y && Y <= R.Bottom;
}

namespace {

// A band runs along one side of the union box: from p1 (or p2 when p1 is outside both
// rectangles) to p3 when that is covered, else to p2. False when neither p1 nor p2 is covered.
bool MakeBand(const TRect& A, const TRect& B, TPoint P1, TPoint P2, TPoint P3, TRect& Band) {
  // A band corner point counts when it lies in either rectangle.
  auto covered = [&](TPoint P) { return PointInRect(P.X, P.Y, A) || PointInRect(P.X, P.Y, B); };
  TPoint first;
  TPoint second;
  if (covered(P1)) {
    first = P1;
    second = covered(P3) ? P3 : P2;
  } else if (covered(P2)) {
    first = P2;
    second = P3;
  } else {
    return false;
  }
  Band = TRect{first.X, first.Y, second.X, second.Y};
  return true;
}

}  // namespace

void SplitRectUnion(const TRect& A, const TRect& B, TXorRects& Pieces) {
  // Bands that are not needed stay all zero, which IsRectEmpty later skips.
  Pieces.fill(TRect{});
  TRect overlap;
  if (!IntersectRect(overlap, A, B)) {
    Pieces[0] = A;
    Pieces[1] = B;
    return;
  }
  TRect u;
  UnionRect(u, A, B);
  // The left band runs down the union box's left edge and is cut at the overlap's left column. For
  // A = (0,0,10,10) and B = (5,5,15,15), the overlap is (5,5,10,10) and the pieces are left
  // (0,0,5,10), top (5,0,10,5), right (10,5,15,15) and bottom (5,10,10,15).
  if (MakeBand(A, B, {u.Left, u.Top}, {u.Left, overlap.Top}, {u.Left, overlap.Bottom}, Pieces[0]))
    Pieces[0].Right = overlap.Left;
  // The top band spans the overlap's columns above it.
  if (MakeBand(A, B, {overlap.Left, u.Top}, {overlap.Right, u.Top}, {u.Right, u.Top}, Pieces[1]))
    Pieces[1].Bottom = overlap.Top;
  // The right band spans the overlap's rows to its right.
  if (MakeBand(A, B, {u.Right, overlap.Top}, {u.Right, overlap.Bottom}, {u.Right, u.Bottom}, Pieces[2]))
    Pieces[2].Left = overlap.Right;
  // The bottom band spans the overlap's columns below it.
  if (MakeBand(A, B, {u.Left, u.Bottom}, {overlap.Left, u.Bottom}, {overlap.Right, u.Bottom}, Pieces[3]))
    Pieces[3].Top = overlap.Bottom;
}

void TTabrixRects::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(ListIndexOutOfBounds(Index));
}

TRect& TTabrixRects::Get(int Index) {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)];
}

const TRect& TTabrixRects::Get(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)];
}

// Not normalised; duplicates and overlaps are kept.
void TTabrixRects::Add(const TRect& R) { FItems.push_back(R); }

void TTabrixRects::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
}

void TTabrixRects::Clear() { FItems.clear(); }

void TTabrixRects::Assign(const TTabrixRects& Source) {
  if (&Source != this) FItems = Source.FItems;
}

// Replaces the whole list by the single rectangle R.
void TTabrixRects::AssignRect(const TRect& R) { FItems.assign(1, R); }

void TTabrixRects::AssignXorRects(const TXorRects& Pieces) {
  for (const TRect& piece : Pieces)
    if (!IsRectEmpty(piece)) Add(piece);
}

// Up to Count() × Clips.size() entries can result; an entry that meets no clip disappears.
void TTabrixRects::IntersectEntriesWith(std::span<const TRect> Clips) {
  std::vector<TRect> result;
  for (const TRect& entry : FItems) {
    for (const TRect& clip : Clips) {
      TRect overlap;
      if (IntersectRect(overlap, entry, clip)) result.push_back(overlap);
    }
  }
  FItems = std::move(result);
}

void TTabrixRects::IntersectWith(const TRect& R) { IntersectEntriesWith(std::span(&R, 1)); }

void TTabrixRects::IntersectWithXorRects(const TXorRects& Pieces) { IntersectEntriesWith(Pieces); }

// A simple region yields just its box; a complex one yields its rectangles as the region lists
// them.
void TTabrixRects::AssignFromGDI(const TSystemRegion& Region) {
  TRect box;
  switch (Region.GetBox(box)) {
    case TRegionKind::Empty: Clear(); break;
    case TRegionKind::Simple: AssignRect(box); break;
    case TRegionKind::Complex: FItems = Region.GetRects(); break;
  }
}

// An entry wholly outside R ends with Left ≥ Right or Top ≥ Bottom, so it is empty and Normalize
// removes it.
void TTabrixRects::Restrict(const TRect& R) {
  for (TRect& entry : FItems) {
    entry.Left = std::max(entry.Left, R.Left);
    entry.Top = std::max(entry.Top, R.Top);
    entry.Right = std::min(entry.Right, R.Right);
    entry.Bottom = std::min(entry.Bottom, R.Bottom);
  }
  Normalize();
}

// Entries on the same rows become equal or edge-sharing, and Normalize folds them together.
void TTabrixRects::SetLeftRight(int32_t Left, int32_t Right) {
  for (TRect& entry : FItems) {
    entry.Left = Left;
    entry.Right = Right;
  }
  Normalize();
}

// Only the entries present on entry are walked; pieces appended on the way are not revisited.
void TTabrixRects::UnionWith(const TRect& R) {
  bool split = false;
  const size_t startCount = FItems.size();
  for (size_t i = 0; i < startCount; ++i) {
    // Appending may move the storage, so the entry is reached by index each time.
    if (FItems[i] == R) return;
    TRect overlap;
    if (!IntersectRect(overlap, FItems[i], R)) continue;
    if (overlap == R) return;
    if (overlap == FItems[i]) {
      // R swallows this entry; later entries it overlaps are left as they are.
      FItems[i] = R;
      return;
    }
    TXorRects pieces;
    SplitRectUnion(FItems[i], R, pieces);
    // The entry shrinks to the overlap and the XOR pieces are appended. The overlap plus the
    // pieces cover exactly the entry together with R.
    FItems[i] = overlap;
    AssignXorRects(pieces);
    split = true;
  }
  // R touched no entry, so it goes in whole.
  if (!split) Add(R);
  Normalize();
}

// limit marks the end of the original entries; pieces appended past it lie outside R and need no
// visit.
void TTabrixRects::Exclude(const TRect& R) {
  size_t i = 0;
  size_t limit = FItems.size();
  while (i < limit) {
    if (FItems[i] == R) {
      Delete(static_cast<int>(i));
      return;
    }
    TRect overlap;
    if (IntersectRect(overlap, FItems[i], R)) {
      // The pieces of the entry outside R go to the end, beyond the part still to be walked.
      TXorRects pieces;
      // The overlap lies inside the entry, so the pieces are the entry minus R.
      SplitRectUnion(FItems[i], overlap, pieces);
      Delete(static_cast<int>(i));
      // The deleted entry's successor now sits at i, so i stays where it is.
      --limit;
      AssignXorRects(pieces);
    } else {
      ++i;
    }
  }
}

// One change at most; true when something changed, so that the scan starts over.
bool TTabrixRects::NormalizeStep() {
  // An empty entry is removed first so that it cannot take part in a merge.
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (IsRectEmpty(FItems[i])) {
      FItems.erase(FItems.begin() + static_cast<ptrdiff_t>(i));
      return true;
    }
    for (size_t j = i + 1; j < FItems.size(); ++j) {
      const TRect& later = FItems[j];
      if (later == FItems[i]) {
        FItems.erase(FItems.begin() + static_cast<ptrdiff_t>(j));
        return true;
      }
      // Two rectangles that share a full edge are exactly what is left of their union box
      // once the other is taken away.
      TRect u;
      TRect withoutFirst;
      TRect withoutLater;
      UnionRect(u, FItems[i], later);
      SubtractRect(withoutFirst, u, FItems[i]);
      SubtractRect(withoutLater, u, later);
      // For (0,0,5,10) and (5,0,8,10), the union box is (0,0,8,10). Removing either entry leaves
      // exactly the other, so both are replaced by (0,0,8,10).
      if (withoutFirst == later && withoutLater == FItems[i]) {
        FItems[i] = u;
        FItems.erase(FItems.begin() + static_cast<ptrdiff_t>(j));
        return true;
      }
    }
  }
  return false;
}

void TTabrixRects::Normalize() {
  // Each successful step removes one entry, so the loop ends after at most Count() steps.
  while (NormalizeStep()) {}
}

// Stable, so entries with the same top-left corner keep their order.
void TTabrixRects::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const TRect& A, const TRect& B) { return A.Top != B.Top ? A.Top < B.Top : A.Left < B.Left; });
}

// Each list has every rectangle of the other excluded, and the two remainders are joined.
void XorRectLists(const TTabrixRects& A, const TTabrixRects& B, TTabrixRects& Out) {
  TTabrixRects onlyInA;
  onlyInA.Assign(A);
  for (int i = 0; i < B.Count(); ++i) onlyInA.Exclude(B.Get(i));
  TTabrixRects onlyInB;
  onlyInB.Assign(B);
  for (int i = 0; i < A.Count(); ++i) onlyInB.Exclude(A.Get(i));
  Out.Assign(onlyInA);
  for (int i = 0; i < onlyInB.Count(); ++i) Out.Add(onlyInB.Get(i));
  Out.Normalize();
}
