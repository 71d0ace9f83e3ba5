/*
 * Exercises TBitmap as an off-screen image: resizing and emptiness, drawing onto another bitmap's
 * canvas plainly, stretched and with a transparent colour, and copying with Assign. Each test
 * paints through the bitmap's own TCanvas and reads single pixels back with PixelAt from the
 * paint-probe helpers, so every expectation names one pixel and the colour it must hold.
 */
#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/graphics/PaintProbe.h"
#include "platform/system/Exceptions.h"

// An empty bitmap reads CLR_INVALID at (0,0). After SetWidth(6) on the 4x4 red bitmap, columns
// 0..3 keep their red and the new columns 4..5 come out white. A negative height empties the
// bitmap again.
TEST(BitmapTest, ResizingKeepsPixelsAndPaintsNewOnesWhite) {
  TBitmap bitmap;
  EXPECT_TRUE(bitmap.GetEmpty());
  EXPECT_EQ(bitmap.GetCanvas()->GetPixels(0, 0), CLR_INVALID);
  bitmap.SetSize(4, 4);
  EXPECT_FALSE(bitmap.GetEmpty());
  bitmap.GetCanvas()->GetBrush()->SetColor(clRed);
  bitmap.GetCanvas()->FillRect(TRect{0, 0, 4, 4});
  bitmap.SetWidth(6);
  EXPECT_EQ(bitmap.GetWidth(), 6);
  EXPECT_EQ(bitmap.GetHeight(), 4);
  EXPECT_EQ(PixelAt(bitmap, 3, 3), clRed);
  EXPECT_EQ(PixelAt(bitmap, 4, 3), clWhite);
  bitmap.SetHeight(-3);
  EXPECT_TRUE(bitmap.GetEmpty());
}

TEST(BitmapTest, DrawsPlainStretchedAndTransparent) {
  auto source = WhiteBitmap(2, 2);
  source->GetCanvas()->SetPixels(0, 0, clRed);
  source->GetCanvas()->SetPixels(1, 1, clRed);
  auto target = WhiteBitmap(20, 20);
  TCanvas* canvas = target->GetCanvas();
  canvas->GetBrush()->SetColor(clBlue);
  canvas->FillRect(TRect{0, 0, 20, 20});

  canvas->Draw(1, 1, source.get());
  EXPECT_EQ(PixelAt(*target, 1, 1), clRed);
  EXPECT_EQ(PixelAt(*target, 2, 1), clWhite);
  EXPECT_EQ(PixelAt(*target, 3, 3), clBlue);

  // Stretching the 2x2 source into the 10x10 rectangle at (10,10) makes each source pixel a 5x5
  // block: x 10..14 come from source column 0 and x 15..19 from column 1, so (14,14) is red,
  // (15,14) white and (19,19) red again.
  canvas->StretchDraw(TRect{10, 10, 20, 20}, source.get());
  EXPECT_EQ(PixelAt(*target, 10, 10), clRed);
  EXPECT_EQ(PixelAt(*target, 14, 14), clRed);
  EXPECT_EQ(PixelAt(*target, 15, 14), clWhite);
  EXPECT_EQ(PixelAt(*target, 19, 19), clRed);

  // Transparent: the bottom-left pixel's colour (white) lets the background through.
  EXPECT_EQ(source->GetTransparentColor(), clWhite);
  source->SetTransparent(true);
  // With white transparent, the red source pixel at (0,0) lands at (5,1), while the white one
  // beside it lets the blue fill show at (6,1).
  canvas->Draw(5, 1, source.get());
  EXPECT_EQ(PixelAt(*target, 5, 1), clRed);
  EXPECT_EQ(PixelAt(*target, 6, 1), clBlue);
  source->SetTransparentColor(clRed);
  // Once red is the transparent colour the roles swap: (5,5) keeps the blue fill and (6,5) takes
  // the white source pixel.
  canvas->Draw(5, 5, source.get());
  EXPECT_EQ(PixelAt(*target, 5, 5), clBlue);
  EXPECT_EQ(PixelAt(*target, 6, 5), clWhite);
  // A null source must not throw.
  canvas->Draw(0, 0, nullptr);
}

TEST(BitmapTest, AssignCopiesPixelsAndDrawingOnItselfWorks) {
  auto source = WhiteBitmap(3, 3);
  source->GetCanvas()->SetPixels(2, 2, clGreen);
  TBitmap copy;
  copy.Assign(source.get());
  EXPECT_EQ(copy.GetWidth(), 3);
  EXPECT_EQ(PixelAt(copy, 2, 2), clGreen);
  source->GetCanvas()->SetPixels(2, 2, clRed);
  EXPECT_EQ(PixelAt(copy, 2, 2), clGreen);  // a copy, not a share

  // The offset moves source (2,2) to (0,0), so green lands there; (1,0) would read source (3,2),
  // which lies outside the 3x3 bitmap, so it keeps its white.
  copy.GetCanvas()->Draw(-2, -2, &copy);  // onto itself: drawn from the pixels as they were
  EXPECT_EQ(PixelAt(copy, 0, 0), clGreen);
  EXPECT_EQ(PixelAt(copy, 1, 0), clWhite);
  EXPECT_EQ(PixelAt(copy, 2, 2), clGreen);

  TFont notABitmap;
  // A font is not a bitmap, so Assign throws, and the bitmap keeps its 32-bit RGB pixel format.
  EXPECT_THROW(copy.Assign(&notABitmap), EConvertError);
  EXPECT_EQ(copy.GetImage().format(), QImage::Format_RGB32);
}
