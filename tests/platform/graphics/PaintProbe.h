#pragma once
// Reading back what was painted into a bitmap.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

// A bitmap of the given size, painted white.
inline std::unique_ptr<TBitmap> WhiteBitmap(int Width, int Height) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(Width, Height);
  return bitmap;
}

inline TColor PixelAt(TBitmap& Bitmap, int X, int Y) { return Bitmap.GetCanvas()->GetPixels(X, Y); }

// The smallest rectangle holding every pixel that is not white; empty when there is none.
inline TRect InkBox(TBitmap& Bitmap) {
  TRect box{Bitmap.GetWidth(), Bitmap.GetHeight(), 0, 0};
  for (int y = 0; y < Bitmap.GetHeight(); ++y) {
    for (int x = 0; x < Bitmap.GetWidth(); ++x) {
      if (PixelAt(Bitmap, x, y) == clWhite) continue;
      box.Left = std::min(box.Left, x);
      box.Top = std::min(box.Top, y);
      box.Right = std::max(box.Right, x + 1);
      box.Bottom = std::max(box.Bottom, y + 1);
    }
  }
  return IsRectEmpty(box) ? TRect{} : box;
}
