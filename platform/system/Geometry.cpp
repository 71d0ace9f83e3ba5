#include "platform/system/Geometry.h"

#include <algorithm>

bool IsRectEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

bool IntersectRect(TRect& Dst, const TRect& A, const TRect& B) {
  TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
  if (IsRectEmpty(R)) {
    Dst = TRect{};
    return false;
  }
  Dst = R;
  return true;
}

bool UnionRect(TRect& Dst, const TRect& A, const TRect& B) {
  if (IsRectEmpty(A)) {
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
  TRect R = A;
  TRect I;
  if (IntersectRect(I, A, B)) {
    const bool fullWidth = I.Left == A.Left && I.Right == A.Right;
    const bool fullHeight = I.Top == A.Top && I.Bottom == A.Bottom;
    if (fullWidth && fullHeight) {
      R = TRect{};
    } else if (fullWidth) {
      if (I.Top == A.Top)
        R.Top = I.Bottom;
      else if (I.Bottom == A.Bottom)
        R.Bottom = I.Top;
    } else if (fullHeight) {
      if (I.Left == A.Left)
        R.Left = I.Right;
      else if (I.Right == A.Right)
        R.Right = I.Left;
    }
  }
  Dst = R;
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
