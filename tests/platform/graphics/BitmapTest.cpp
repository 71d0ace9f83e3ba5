#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/graphics/PaintProbe.h"
#include "platform/system/Exceptions.h"

TEST(BitmapTest, ResizingKeepsPixelsAndPaintsNewOnesWhite) {
  TBitmap Bitmap;
  EXPECT_TRUE(Bitmap.GetEmpty());
  EXPECT_EQ(Bitmap.GetCanvas()->GetPixels(0, 0), CLR_INVALID);
  Bitmap.SetSize(4, 4);
  EXPECT_FALSE(Bitmap.GetEmpty());
  Bitmap.GetCanvas()->GetBrush()->SetColor(clRed);
  Bitmap.GetCanvas()->FillRect(TRect{0, 0, 4, 4});
  Bitmap.SetWidth(6);
  EXPECT_EQ(Bitmap.GetWidth(), 6);
  EXPECT_EQ(Bitmap.GetHeight(), 4);
  EXPECT_EQ(PixelAt(Bitmap, 3, 3), clRed);
  EXPECT_EQ(PixelAt(Bitmap, 4, 3), clWhite);
  Bitmap.SetHeight(-3);
  EXPECT_TRUE(Bitmap.GetEmpty());
}

TEST(BitmapTest, DrawsPlainStretchedAndTransparent) {
  auto Source = WhiteBitmap(2, 2);
  Source->GetCanvas()->SetPixels(0, 0, clRed);
  Source->GetCanvas()->SetPixels(1, 1, clRed);
  auto Target = WhiteBitmap(20, 20);
  TCanvas* Canvas = Target->GetCanvas();
  Canvas->GetBrush()->SetColor(clBlue);
  Canvas->FillRect(TRect{0, 0, 20, 20});

  Canvas->Draw(1, 1, Source.get());
  EXPECT_EQ(PixelAt(*Target, 1, 1), clRed);
  EXPECT_EQ(PixelAt(*Target, 2, 1), clWhite);
  EXPECT_EQ(PixelAt(*Target, 3, 3), clBlue);

  Canvas->StretchDraw(TRect{10, 10, 20, 20}, Source.get());
  EXPECT_EQ(PixelAt(*Target, 10, 10), clRed);
  EXPECT_EQ(PixelAt(*Target, 14, 14), clRed);
  EXPECT_EQ(PixelAt(*Target, 15, 14), clWhite);
  EXPECT_EQ(PixelAt(*Target, 19, 19), clRed);

  // Transparent: the bottom-left pixel's colour (white) lets the background through.
  EXPECT_EQ(Source->GetTransparentColor(), clWhite);
  Source->SetTransparent(true);
  Canvas->Draw(5, 1, Source.get());
  EXPECT_EQ(PixelAt(*Target, 5, 1), clRed);
  EXPECT_EQ(PixelAt(*Target, 6, 1), clBlue);
  Source->SetTransparentColor(clRed);
  Canvas->Draw(5, 5, Source.get());
  EXPECT_EQ(PixelAt(*Target, 5, 5), clBlue);
  EXPECT_EQ(PixelAt(*Target, 6, 5), clWhite);
  Canvas->Draw(0, 0, nullptr);
}

TEST(BitmapTest, AssignCopiesPixelsAndDrawingOnItselfWorks) {
  auto Source = WhiteBitmap(3, 3);
  Source->GetCanvas()->SetPixels(2, 2, clGreen);
  TBitmap Copy;
  Copy.Assign(Source.get());
  EXPECT_EQ(Copy.GetWidth(), 3);
  EXPECT_EQ(PixelAt(Copy, 2, 2), clGreen);
  Source->GetCanvas()->SetPixels(2, 2, clRed);
  EXPECT_EQ(PixelAt(Copy, 2, 2), clGreen);  // a copy, not a share

  Copy.GetCanvas()->Draw(-2, -2, &Copy);  // onto itself: drawn from the pixels as they were
  EXPECT_EQ(PixelAt(Copy, 0, 0), clGreen);
  EXPECT_EQ(PixelAt(Copy, 1, 0), clWhite);
  EXPECT_EQ(PixelAt(Copy, 2, 2), clGreen);

  TFont NotABitmap;
  EXPECT_THROW(Copy.Assign(&NotABitmap), EConvertError);
  EXPECT_EQ(Copy.GetImage().format(), QImage::Format_RGB32);
}
