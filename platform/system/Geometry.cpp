/*
 * Every operation judges emptiness by IsRectEmpty, so a rectangle with Right <= Left is empty
 * whatever its other fields.
 */
#include "platform/system/Geometry.h"

#include <algorithm>

bool IsRectEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

bool IntersectRect(TRect& Dst, const TRect& A, const TRect& B) {
  // {0,0,10,10} and {5,5,20,20} give {5,5,10,10}; rectangles only touching at x=10 give Left =
  // Right = 10, empty.
  TRect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
  if (IsRectEmpty(r)) {
    Dst = TRect{};
    return false;
  }
  Dst = r;
  return true;
}

bool UnionRect(TRect& Dst, const TRect& A, const TRect& B) {
  if (IsRectEmpty(A)) {
    // Two empty inputs give an all-zero rectangle, not either input.
    Dst = IsRectEmpty(B) ? TRect{} : B;
  } else if (IsRectEmpty(B)) {
    Dst = A;
  } else {
    Dst = TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                std::max(A.Bottom, B.Bottom)};
  }
  return !IsRectEmpty(Dst);
}

bool SubtractRect(TRect& Dst, const TRect& A, const TRect& B) {
  TRect r = A;
  TRect i;
  if (IntersectRect(i, A, B)) {
    // B must span A's full width or height; {0,0,10,10} minus {0,0,10,4} is {0,4,10,10}. A strip
    // spanning the width but touching neither top nor bottom leaves A unchanged.
    const bool fullWidth = i.Left == A.Left && i.Right == A.Right;
    const bool fullHeight = i.Top == A.Top && i.Bottom == A.Bottom;
    if (fullWidth && fullHeight) {
      r = TRect{};
    } else if (fullWidth) {
      if (i.Top == A.Top)
        r.Top = i.Bottom;
      else if (i.Bottom == A.Bottom)
        r.Bottom = i.Top;
    } else if (fullHeight) {
      if (i.Left == A.Left)
        r.Left = i.Right;
      else if (i.Right == A.Right)
        r.Right = i.Left;
    }
  }
  Dst = r;
  return !IsRectEmpty(Dst);
}

void OffsetRect(TRect& R, int32_t DX, int32_t DY) {
  R.Left += DX;
  R.Right += DX;
  R.Top += DY;
  R.Bottom += DY;
}

void InflateRect(TRect& R, int32_t DX, int32_t DY) {
  R.Left -= DX;
  R.Right += DX;
  R.Top -= DY;
  R.Bottom += DY;
}

bool PtInRect(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}
