#pragma once
// Points and rectangles with the window system's rectangle operations.
// A rectangle's Right and Bottom lie just outside it, as on screen.
#include <cstdint>

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) {
  return TRect{ALeft, ATop, ARight, ABottom};
}
inline TPoint Point(int32_t AX, int32_t AY) { return TPoint{AX, AY}; }

// Empty when it holds no point: Right <= Left or Bottom <= Top.
bool IsRectEmpty(const TRect& R);
// The common part; false (and an all-zero result) when they do not overlap.
bool IntersectRect(TRect& Dst, const TRect& A, const TRect& B);
// The smallest rectangle holding both; an empty one is ignored.
bool UnionRect(TRect& Dst, const TRect& A, const TRect& B);
// A minus B, only when the result is a rectangle (B covers a full side of A); else A unchanged.
// False when the result is empty.
bool SubtractRect(TRect& Dst, const TRect& A, const TRect& B);
void OffsetRect(TRect& R, int32_t DX, int32_t DY);
void InflateRect(TRect& R, int32_t DX, int32_t DY);
// Half-open test: the left and top edges are inside, the right and bottom ones are not.
bool PtInRect(const TRect& R, const TPoint& P);
