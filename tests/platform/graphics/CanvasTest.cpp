#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/graphics/PaintProbe.h"
#include "platform/graphics/QtCanvas.h"

TEST(CanvasTest, MeasuresAlikeWithAndWithoutAPainter) {
  TCanvas Loose;
  Loose.GetFont()->SetName("Arial");
  Loose.GetFont()->SetSize(10);
  auto Bitmap = WhiteBitmap(10, 10);
  TCanvas* Bound = Bitmap->GetCanvas();
  Bound->SetFont(Loose.GetFont());
  EXPECT_FALSE(Loose.HandleAllocated());
  EXPECT_GT(Loose.TextWidth("Kestrel 10K"), 0);
  EXPECT_EQ(Loose.TextExtent("Kestrel 10K"), Bound->TextExtent("Kestrel 10K"));
  EXPECT_EQ(Loose.TextWidth(u"Läufer"), Loose.TextWidth("Läufer"));
  EXPECT_EQ(Loose.TextWidth(""), 0);
  EXPECT_GT(Loose.TextHeight(""), 0);
  const int Regular = Loose.TextWidth("WWWW");
  Loose.GetFont()->SetSize(20);  // the measuring font follows the canvas font
  EXPECT_GT(Loose.TextWidth("WWWW"), Regular);
  // Drawing without a surface does nothing and does not fail.
  Loose.FillRect(TRect{0, 0, 5, 5});
  Loose.TextOut(0, 0, "x");
  EXPECT_EQ(Loose.GetPixels(0, 0), CLR_INVALID);
  EXPECT_EQ(Loose.GetClipRect(), TRect{});
}

TEST(CanvasTest, FillFrameAndRectangleCoverHalfOpenRectangles) {
  auto Bitmap = WhiteBitmap(20, 20);
  TCanvas* Canvas = Bitmap->GetCanvas();
  Canvas->GetBrush()->SetColor(clRed);
  Canvas->FillRect(TRect{2, 2, 6, 6});
  EXPECT_EQ(PixelAt(*Bitmap, 2, 2), clRed);
  EXPECT_EQ(PixelAt(*Bitmap, 5, 5), clRed);
  EXPECT_EQ(PixelAt(*Bitmap, 6, 5), clWhite);
  EXPECT_EQ(PixelAt(*Bitmap, 5, 6), clWhite);

  Canvas->GetBrush()->SetColor(clBlue);
  Canvas->FrameRect(TRect{10, 10, 15, 15});
  EXPECT_EQ(PixelAt(*Bitmap, 10, 12), clBlue);
  EXPECT_EQ(PixelAt(*Bitmap, 14, 14), clBlue);
  EXPECT_EQ(PixelAt(*Bitmap, 12, 12), clWhite);
  EXPECT_EQ(PixelAt(*Bitmap, 15, 14), clWhite);

  Canvas->GetBrush()->SetColor(clLime);
  Canvas->GetPen()->SetColor(clBlack);
  Canvas->Rectangle(0, 10, 5, 15);
  EXPECT_EQ(PixelAt(*Bitmap, 0, 10), clBlack);
  EXPECT_EQ(PixelAt(*Bitmap, 4, 14), clBlack);
  EXPECT_EQ(PixelAt(*Bitmap, 2, 12), clLime);
  EXPECT_EQ(PixelAt(*Bitmap, 5, 14), clWhite);
  EXPECT_EQ(PixelAt(*Bitmap, 4, 15), clWhite);

  Canvas->GetBrush()->SetStyle(bsClear);
  Canvas->FillRect(TRect{0, 0, 20, 20});  // a clear brush fills nothing
  EXPECT_EQ(PixelAt(*Bitmap, 19, 19), clWhite);
}

TEST(CanvasTest, LinesLeaveOutTheirEndPoint) {
  auto Bitmap = WhiteBitmap(20, 20);
  TCanvas* Canvas = Bitmap->GetCanvas();
  Canvas->MoveTo(2, 3);
  Canvas->LineTo(10, 3);
  EXPECT_EQ(PixelAt(*Bitmap, 2, 3), clBlack);
  EXPECT_EQ(PixelAt(*Bitmap, 9, 3), clBlack);
  EXPECT_EQ(PixelAt(*Bitmap, 10, 3), clWhite);
  EXPECT_EQ(Canvas->GetPenPos(), (TPoint{10, 3}));
  Canvas->Polyline({{5, 5}, {5, 10}, {12, 10}});
  EXPECT_EQ(PixelAt(*Bitmap, 5, 7), clBlack);
  EXPECT_EQ(PixelAt(*Bitmap, 5, 10), clBlack);
  EXPECT_EQ(PixelAt(*Bitmap, 11, 10), clBlack);
  EXPECT_EQ(PixelAt(*Bitmap, 12, 10), clWhite);
  Canvas->GetPen()->SetMode(pmNot);
  Canvas->MoveTo(0, 15);
  Canvas->LineTo(3, 15);
  EXPECT_EQ(PixelAt(*Bitmap, 1, 15), clBlack);  // white inverted
}

TEST(CanvasTest, TextOutPaintsInsideItsExtentAndMovesThePen) {
  auto Bitmap = WhiteBitmap(60, 40);
  TCanvas* Canvas = Bitmap->GetCanvas();
  Canvas->GetFont()->SetName("Arial");
  Canvas->GetFont()->SetSize(12);
  Canvas->GetFont()->SetColor(clBlack);
  Canvas->GetBrush()->SetStyle(bsClear);
  Canvas->TextOut(10, 5, "A");
  const TSize Extent = Canvas->TextExtent("A");
  const TRect Ink = InkBox(*Bitmap);
  ASSERT_FALSE(IsRectEmpty(Ink));
  EXPECT_GE(Ink.Left, 10);
  EXPECT_GE(Ink.Top, 5);
  EXPECT_LE(Ink.Right, 10 + Extent.cx + 1);
  EXPECT_LE(Ink.Bottom, 5 + Extent.cy);
  EXPECT_EQ(Canvas->GetPenPos(), (TPoint{10 + Extent.cx, 5}));

  // An opaque background fills the text cell with the brush colour.
  Canvas->GetBrush()->SetColor(clYellow);
  Canvas->TextOut(30, 5, "A");
  EXPECT_EQ(PixelAt(*Bitmap, 30, 5), clYellow);
  EXPECT_EQ(PixelAt(*Bitmap, 30 + Extent.cx - 1, 5 + Extent.cy - 1), clYellow);
  EXPECT_EQ(PixelAt(*Bitmap, 30 + Extent.cx, 5), clWhite);
}

TEST(CanvasTest, TextRectClipsToItsRectangle) {
  auto Bitmap = WhiteBitmap(80, 30);
  TCanvas* Canvas = Bitmap->GetCanvas();
  Canvas->GetFont()->SetSize(12);
  Canvas->GetBrush()->SetColor(clAqua);
  Canvas->TextRect(TRect{5, 5, 20, 25}, 5, 5, "WWWWWWWW");
  EXPECT_EQ(PixelAt(*Bitmap, 19, 24), clAqua);
  const TRect Ink = InkBox(*Bitmap);
  EXPECT_EQ(Ink, (TRect{5, 5, 20, 25}));
}

TEST(CanvasTest, ClipRectanglesNestAndRestore) {
  auto Bitmap = WhiteBitmap(20, 20);
  TCanvas* Canvas = Bitmap->GetCanvas();
  EXPECT_EQ(Canvas->GetClipRect(), (TRect{0, 0, 20, 20}));
  Canvas->SaveState();
  Canvas->ExcludeClipRect(TRect{0, 0, 10, 20});
  EXPECT_EQ(Canvas->GetClipRect(), (TRect{10, 0, 20, 20}));
  Canvas->IntersectClipRect(TRect{0, 0, 15, 5});
  EXPECT_EQ(Canvas->GetClipRect(), (TRect{10, 0, 15, 5}));
  Canvas->GetBrush()->SetColor(clRed);
  Canvas->FillRect(TRect{0, 0, 20, 20});
  EXPECT_EQ(PixelAt(*Bitmap, 9, 0), clWhite);
  EXPECT_EQ(PixelAt(*Bitmap, 10, 0), clRed);
  EXPECT_EQ(PixelAt(*Bitmap, 14, 4), clRed);
  EXPECT_EQ(PixelAt(*Bitmap, 15, 4), clWhite);
  EXPECT_EQ(PixelAt(*Bitmap, 14, 5), clWhite);
  Canvas->RestoreState();
  Canvas->RestoreState();  // unmatched: ignored
  EXPECT_EQ(Canvas->GetClipRect(), (TRect{0, 0, 20, 20}));
  Canvas->SelectClipRect(TRect{0, 0, 1, 1});
  Canvas->ResetClipRect();
  Canvas->FillRect(TRect{0, 0, 20, 20});
  EXPECT_EQ(PixelAt(*Bitmap, 0, 19), clRed);
}

TEST(CanvasTest, FocusRectInvertsAndRestores) {
  auto Bitmap = WhiteBitmap(10, 10);
  TCanvas* Canvas = Bitmap->GetCanvas();
  Canvas->DrawFocusRect(TRect{2, 2, 8, 8});
  EXPECT_EQ(PixelAt(*Bitmap, 2, 2), clBlack);
  EXPECT_EQ(PixelAt(*Bitmap, 3, 2), clWhite);  // dotted
  EXPECT_EQ(PixelAt(*Bitmap, 7, 7), clBlack);
  EXPECT_EQ(PixelAt(*Bitmap, 4, 4), clWhite);  // inside stays
  Canvas->DrawFocusRect(TRect{2, 2, 8, 8});
  EXPECT_TRUE(IsRectEmpty(InkBox(*Bitmap)));
}

TEST(CanvasTest, PixelsAndCopyRect) {
  auto Bitmap = WhiteBitmap(10, 10);
  TCanvas* Canvas = Bitmap->GetCanvas();
  Canvas->SetPixels(3, 4, RGB(1, 2, 3));
  EXPECT_EQ(Canvas->GetPixels(3, 4), RGB(1, 2, 3));
  Canvas->SetPixels(1, 1, clBtnFace);
  EXPECT_EQ(Canvas->GetPixels(1, 1), RGB(212, 208, 200));
  EXPECT_EQ(Canvas->GetPixels(10, 0), CLR_INVALID);
  EXPECT_EQ(Canvas->GetPixels(-1, 0), CLR_INVALID);

  auto Target = WhiteBitmap(10, 10);
  Target->GetCanvas()->CopyRect(TRect{0, 0, 4, 4}, Canvas, TRect{2, 3, 4, 5});  // doubled
  EXPECT_EQ(PixelAt(*Target, 2, 2), RGB(1, 2, 3));
  EXPECT_EQ(PixelAt(*Target, 3, 3), RGB(1, 2, 3));
  EXPECT_EQ(PixelAt(*Target, 1, 1), clWhite);
}

TEST(CanvasTest, PaintsThroughABoundPainter) {
  QImage Image(10, 10, QImage::Format_RGB32);
  Image.fill(Qt::white);
  TCanvas Canvas;
  {
    QPainter Painter(&Image);
    TCanvasPainterScope Scope(Canvas, &Painter);
    EXPECT_TRUE(Canvas.HandleAllocated());
    Canvas.SaveState();  // left open: unbinding closes it
    Canvas.GetBrush()->SetColor(clNavy);
    Canvas.FillRect(TRect{0, 0, 3, 3});
  }
  EXPECT_FALSE(Canvas.HandleAllocated());
  EXPECT_EQ(QColor(Image.pixel(2, 2)), QColor(0, 0, 128));
  EXPECT_EQ(QColor(Image.pixel(3, 3)), QColor(Qt::white));
}
