/*
 * Keeps a TSystemRegion's cells in a QRegion behind a private data pointer, which each region owns
 * alone and copies deeply. Every conversion turns the half-open TRect into Qt's inclusive QRect
 * and back, so callers see only half-open rectangles. Combine and GetBox report the kind from how
 * many rectangles the QRegion holds. Offset first cuts away any part that would leave the 32-bit
 * coordinate range and only then translates.
 */
#include "platform/graphics/Region.h"

#include <QRegion>
#include <algorithm>
#include <limits>

struct TSystemRegion::TData {
  QRegion Region;
};

namespace {

// Held as 64-bit so that sums and differences with a 32-bit delta cannot overflow.
constexpr int64_t MinCoord = std::numeric_limits<int32_t>::min();
constexpr int64_t MaxCoord = std::numeric_limits<int32_t>::max();

// QRect is inclusive; an empty half-open rectangle must not turn into a one-cell QRect.
QRegion ToQRegion(const TRect& R) {
  if (IsRectEmpty(R)) return QRegion();
  // For example {0, 0, 10, 5} becomes the QRect from (0, 0) to (9, 4): 10 by 5 cells.
  return QRegion(QRect(QPoint(R.Left, R.Top), QPoint(R.Right - 1, R.Bottom - 1)));
}

// The inverse of ToQRegion's corner shift: a QRect ending at column 9 gives Right = 10.
TRect FromQRect(const QRect& R) { return TRect{R.left(), R.top(), R.right() + 1, R.bottom() + 1}; }

TRegionKind KindOf(const QRegion& R) {
  if (R.isEmpty()) return TRegionKind::Empty;
  return R.rectCount() == 1 ? TRegionKind::Simple : TRegionKind::Complex;
}

// The half-open range of one axis whose coordinates stay representable after moving by Delta.
void KeptRange(int32_t Delta, int32_t& Low, int32_t& High) {
  // For Delta = 10 the range is [MinCoord, MaxCoord - 10); for Delta = -10 it is [MinCoord + 10,
  // MaxCoord).
  Low = static_cast<int32_t>(std::max(MinCoord, MinCoord - Delta));
  High = static_cast<int32_t>(std::min(MaxCoord, MaxCoord - Delta));
}

}  // namespace

TSystemRegion::TSystemRegion() : FData(std::make_unique<TData>()) {}

TSystemRegion::TSystemRegion(const TRect& R) : FData(std::make_unique<TData>(TData{ToQRegion(R)})) {}

TSystemRegion::TSystemRegion(const TSystemRegion& Other) : FData(std::make_unique<TData>(*Other.FData)) {}

TSystemRegion& TSystemRegion::operator=(const TSystemRegion& Other) {
  FData->Region = Other.FData->Region;
  return *this;
}

TSystemRegion::~TSystemRegion() = default;

void TSystemRegion::SetRect(const TRect& R) { FData->Region = ToQRegion(R); }

TRegionKind TSystemRegion::Combine(const TSystemRegion& A, const TSystemRegion& B, TRegionCombineMode Mode) {
  const QRegion& left = A.FData->Region;
  // Both are references to the sources, and each Qt operation builds its result before the
  // assignment, so A or B may be this region.
  const QRegion& right = B.FData->Region;
  switch (Mode) {
    case TRegionCombineMode::And: FData->Region = left.intersected(right); break;
    case TRegionCombineMode::Or: FData->Region = left.united(right); break;
    case TRegionCombineMode::Xor: FData->Region = left.xored(right); break;
    case TRegionCombineMode::Diff: FData->Region = left.subtracted(right); break;
  }
  return KindOf(FData->Region);
}

void TSystemRegion::Offset(int32_t DX, int32_t DY) {
  TRect box;
  if (GetBox(box) == TRegionKind::Empty) return;
  // The box is half-open, so its Right and Bottom, moved, may reach MaxCoord but not pass it.
  const bool fits = box.Left + int64_t{DX} >= MinCoord && box.Right + int64_t{DX} <= MaxCoord &&
                    box.Top + int64_t{DY} >= MinCoord && box.Bottom + int64_t{DY} <= MaxCoord;
  if (!fits) {
    TRect kept;
    KeptRange(DX, kept.Left, kept.Right);
    KeptRange(DY, kept.Top, kept.Bottom);
    // When no part of the box survives, kept is empty and so is the region that the next line
    // leaves.
    IntersectRect(kept, kept, box);
    FData->Region = FData->Region.intersected(ToQRegion(kept));
  }
  FData->Region.translate(DX, DY);
}

TRegionKind TSystemRegion::GetBox(TRect& Box) const {
  const TRegionKind kind = KindOf(FData->Region);
  Box = kind == TRegionKind::Empty ? TRect{} : FromQRect(FData->Region.boundingRect());
  return kind;
}

std::vector<TRect> TSystemRegion::GetRects() const {
  std::vector<TRect> rects;
  rects.reserve(static_cast<size_t>(FData->Region.rectCount()));
  // Iterating a QRegion yields its rectangles in Qt's banded order.
  for (const QRect& r : FData->Region) rects.push_back(FromQRect(r));
  return rects;
}

bool TSystemRegion::PtInRegion(int32_t X, int32_t Y) const { return FData->Region.contains(QPoint(X, Y)); }

bool TSystemRegion::RectInRegion(const TRect& R) const {
  // Qt's rectangle containment answers "overlaps", which is exactly this question.
  return !IsRectEmpty(R) && FData->Region.intersects(ToQRegion(R));
}

bool operator==(const TSystemRegion& A, const TSystemRegion& B) {
  // Compared as sets of cells, whatever rectangles each side happens to be built from.
  return A.FData->Region.xored(B.FData->Region).isEmpty();
}
