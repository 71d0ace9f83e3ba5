#pragma once
// Reading back what was painted into a bitmap.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

// A bitmap of the given size, painted white.
inline std::unique_ptr<TBitmap> WhiteBitmap(int Width, int Height) {
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetSize(Width, Height);
  return Bitmap;
}

inline TColor PixelAt(TBitmap& Bitmap, int X, int Y) { return Bitmap.GetCanvas()->GetPixels(X, Y); }

// The smallest rectangle holding every pixel that is not white; empty when there is none.
inline TRect InkBox(TBitmap& Bitmap) {
  TRect Box{Bitmap.GetWidth(), Bitmap.GetHeight(), 0, 0};
  for (int Y = 0; Y < Bitmap.GetHeight(); ++Y) {
    for (int X = 0; X < Bitmap.GetWidth(); ++X) {
      if (PixelAt(Bitmap, X, Y) == clWhite) continue;
      Box.Left = std::min(Box.Left, X);
      Box.Top = std::min(Box.Top, Y);
      Box.Right = std::max(Box.Right, X + 1);
      Box.Bottom = std::max(Box.Bottom, Y + 1);
    }
  }
  return IsRectEmpty(Box) ? TRect{} : Box;
}
