#include "grid/core/TabrixRects.h"

#include <algorithm>
#include <string>

#include "platform/graphics/Region.h"
#include "platform/system/Exceptions.h"

bool PointInRect(int32_t X, int32_t Y, const TRect& R) {
  return R.Left <= X && X <= R.Right && R.Top <= Y && Y <= R.Bottom;
}

namespace {

// A band runs along one side of the union box: from p1 (or p2 when p1 is outside both
// rectangles) to p3 when that is covered, else to p2. False when neither p1 nor p2 is covered.
bool MakeBand(const TRect& A, const TRect& B, TPoint P1, TPoint P2, TPoint P3, TRect& Band) {
  auto Covered = [&](TPoint P) { return PointInRect(P.X, P.Y, A) || PointInRect(P.X, P.Y, B); };
  TPoint First;
  TPoint Second;
  if (Covered(P1)) {
    First = P1;
    Second = Covered(P3) ? P3 : P2;
  } else if (Covered(P2)) {
    First = P2;
    Second = P3;
  } else {
    return false;
  }
  Band = TRect{First.X, First.Y, Second.X, Second.Y};
  return true;
}

}  // namespace

void SplitRectUnion(const TRect& A, const TRect& B, TXorRects& Pieces) {
  Pieces.fill(TRect{});
  TRect I;
  if (!IntersectRect(I, A, B)) {
    Pieces[0] = A;
    Pieces[1] = B;
    return;
  }
  TRect U;
  UnionRect(U, A, B);
  if (MakeBand(A, B, {U.Left, U.Top}, {U.Left, I.Top}, {U.Left, I.Bottom}, Pieces[0])) Pieces[0].Right = I.Left;
  if (MakeBand(A, B, {I.Left, U.Top}, {I.Right, U.Top}, {U.Right, U.Top}, Pieces[1])) Pieces[1].Bottom = I.Top;
  if (MakeBand(A, B, {U.Right, I.Top}, {U.Right, I.Bottom}, {U.Right, U.Bottom}, Pieces[2])) Pieces[2].Left = I.Right;
  if (MakeBand(A, B, {U.Left, U.Bottom}, {I.Left, U.Bottom}, {I.Right, U.Bottom}, Pieces[3])) Pieces[3].Top = I.Bottom;
}

void TTabrixRects::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

TRect& TTabrixRects::Get(int Index) {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)];
}

const TRect& TTabrixRects::Get(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)];
}

void TTabrixRects::Add(const TRect& R) { FItems.push_back(R); }

void TTabrixRects::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
}

void TTabrixRects::Clear() { FItems.clear(); }

void TTabrixRects::Assign(const TTabrixRects& Source) {
  if (&Source != this) FItems = Source.FItems;
}

void TTabrixRects::AssignRect(const TRect& R) { FItems.assign(1, R); }

void TTabrixRects::AssignXorRects(const TXorRects& Pieces) {
  for (const TRect& Piece : Pieces)
    if (!IsRectEmpty(Piece)) Add(Piece);
}

void TTabrixRects::IntersectEntriesWith(std::span<const TRect> Clips) {
  std::vector<TRect> Result;
  for (const TRect& Entry : FItems) {
    for (const TRect& Clip : Clips) {
      TRect I;
      if (IntersectRect(I, Entry, Clip)) Result.push_back(I);
    }
  }
  FItems = std::move(Result);
}

void TTabrixRects::IntersectWith(const TRect& R) { IntersectEntriesWith(std::span(&R, 1)); }

void TTabrixRects::IntersectWithXorRects(const TXorRects& Pieces) { IntersectEntriesWith(Pieces); }

void TTabrixRects::AssignFromGDI(const TSystemRegion& Region) {
  TRect Box;
  switch (Region.GetBox(Box)) {
    case TRegionKind::Empty: Clear(); break;
    case TRegionKind::Simple: AssignRect(Box); break;
    case TRegionKind::Complex: FItems = Region.GetRects(); break;
  }
}

void TTabrixRects::Restrict(const TRect& R) {
  for (TRect& Entry : FItems) {
    Entry.Left = std::max(Entry.Left, R.Left);
    Entry.Top = std::max(Entry.Top, R.Top);
    Entry.Right = std::min(Entry.Right, R.Right);
    Entry.Bottom = std::min(Entry.Bottom, R.Bottom);
  }
  Normalize();
}

void TTabrixRects::SetLeftRight(int32_t Left, int32_t Right) {
  for (TRect& Entry : FItems) {
    Entry.Left = Left;
    Entry.Right = Right;
  }
  Normalize();
}

void TTabrixRects::UnionWith(const TRect& R) {
  bool Split = false;
  const size_t StartCount = FItems.size();
  for (size_t i = 0; i < StartCount; ++i) {
    // Appending may move the storage, so the entry is reached by index each time.
    if (FItems[i] == R) return;
    TRect I;
    if (!IntersectRect(I, FItems[i], R)) continue;
    if (I == R) return;
    if (I == FItems[i]) {
      // R swallows this entry; later entries it overlaps are left as they are.
      FItems[i] = R;
      return;
    }
    TXorRects Pieces;
    SplitRectUnion(FItems[i], R, Pieces);
    FItems[i] = I;
    AssignXorRects(Pieces);
    Split = true;
  }
  if (!Split) Add(R);
  Normalize();
}

void TTabrixRects::Exclude(const TRect& R) {
  size_t i = 0;
  size_t Limit = FItems.size();
  while (i < Limit) {
    if (FItems[i] == R) {
      Delete(static_cast<int>(i));
      return;
    }
    TRect I;
    if (IntersectRect(I, FItems[i], R)) {
      // The pieces of the entry outside R go to the end, beyond the part still to be walked.
      TXorRects Pieces;
      SplitRectUnion(FItems[i], I, Pieces);
      Delete(static_cast<int>(i));
      --Limit;
      AssignXorRects(Pieces);
    } else {
      ++i;
    }
  }
}

// One change at most; true when something changed, so that the scan starts over.
bool TTabrixRects::NormalizeStep() {
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (IsRectEmpty(FItems[i])) {
      FItems.erase(FItems.begin() + static_cast<ptrdiff_t>(i));
      return true;
    }
    for (size_t j = i + 1; j < FItems.size(); ++j) {
      const TRect& Later = FItems[j];
      if (Later == FItems[i]) {
        FItems.erase(FItems.begin() + static_cast<ptrdiff_t>(j));
        return true;
      }
      // Two rectangles that share a full edge are exactly what is left of their union box
      // once the other is taken away.
      TRect U;
      TRect WithoutFirst;
      TRect WithoutLater;
      UnionRect(U, FItems[i], Later);
      SubtractRect(WithoutFirst, U, FItems[i]);
      SubtractRect(WithoutLater, U, Later);
      if (WithoutFirst == Later && WithoutLater == FItems[i]) {
        FItems[i] = U;
        FItems.erase(FItems.begin() + static_cast<ptrdiff_t>(j));
        return true;
      }
    }
  }
  return false;
}

void TTabrixRects::Normalize() {
  while (NormalizeStep()) {}
}

void TTabrixRects::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const TRect& A, const TRect& B) { return A.Top != B.Top ? A.Top < B.Top : A.Left < B.Left; });
}

void XorRectLists(const TTabrixRects& A, const TTabrixRects& B, TTabrixRects& Out) {
  TTabrixRects OnlyInA;
  OnlyInA.Assign(A);
  for (int i = 0; i < B.Count(); ++i) OnlyInA.Exclude(B.Get(i));
  TTabrixRects OnlyInB;
  OnlyInB.Assign(B);
  for (int i = 0; i < A.Count(); ++i) OnlyInB.Exclude(A.Get(i));
  Out.Assign(OnlyInA);
  for (int i = 0; i < OnlyInB.Count(); ++i) Out.Add(OnlyInB.Get(i));
  Out.Normalize();
}
