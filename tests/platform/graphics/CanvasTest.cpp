/*
 * Tests TCanvas on three kinds of surface: a canvas with no painter at all, the canvas a bitmap
 * owns, and a canvas bound for a scope to a caller's QPainter. They cover text measuring and line
 * height, the half-open pixel rules of fills, frames, rectangles and lines, text placement and
 * clipping, the clip-rectangle stack, focus rectangles, pixel access and CopyRect. Expected
 * colours are read back with PixelAt, and InkBox from the paint probe bounds what has been
 * painted.
 */
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/graphics/PaintProbe.h"
#include "platform/graphics/QtCanvas.h"

// A canvas with no painter still measures with its own font and must give the same extent as a
// bitmap's canvas given that font; the UTF-16 and narrow forms of one string measure alike, and an
// empty string is zero wide yet a full line tall.
TEST(CanvasTest, MeasuresAlikeWithAndWithoutAPainter) {
  TCanvas loose;
  loose.GetFont()->SetName("Arial");
  loose.GetFont()->SetSize(10);
  auto bitmap = WhiteBitmap(10, 10);
  TCanvas* bound = bitmap->GetCanvas();
  bound->SetFont(loose.GetFont());
  EXPECT_FALSE(loose.HandleAllocated());
  EXPECT_GT(loose.TextWidth("Kestrel 10K"), 0);
  EXPECT_EQ(loose.TextExtent("Kestrel 10K"), bound->TextExtent("Kestrel 10K"));
  EXPECT_EQ(loose.TextWidth(u"Läufer"), loose.TextWidth("Läufer"));
  EXPECT_EQ(loose.TextWidth(""), 0);
  EXPECT_GT(loose.TextHeight(""), 0);
  const int regular = loose.TextWidth("WWWW");
  loose.GetFont()->SetSize(20);  // the measuring font follows the canvas font
  EXPECT_GT(loose.TextWidth("WWWW"), regular);
  // Drawing without a surface does nothing and does not fail.
  loose.FillRect(TRect{0, 0, 5, 5});
  loose.TextOut(0, 0, "x");
  // Without a surface, pixel reads give CLR_INVALID and the clip rectangle is the empty TRect.
  EXPECT_EQ(loose.GetPixels(0, 0), CLR_INVALID);
  EXPECT_EQ(loose.GetClipRect(), TRect{});
}

// Each case pairs a face and point size with the expected line height in pixels; TextHeight of a
// plain letter, TextHeight of an accented letter with a descender and GetLineHeight must all equal
// it, so the text itself never changes the height.
TEST(CanvasTest, ALineIsTheFontsAscentAndDescentAtItsSizeInPointsRoundedUp) {
  struct Case {
    const char* Name;
    int Size;
    int Height;
  };
  // 10-point Arial: 11.77 + 2.75 pixels drawn at 13 pixels, 12.07 + 2.82 at its 13 1/3.
  for (const Case& c : {Case{"MS Sans Serif", 8, 13}, Case{"Arial", 10, 16}, Case{"Arial", 12, 19},
                        Case{"Times New Roman", 10, 15}, Case{"Courier New", 10, 17}}) {
    auto bitmap = WhiteBitmap(120, 40);
    TCanvas* canvas = bitmap->GetCanvas();
    canvas->GetFont()->SetName(c.Name);
    canvas->GetFont()->SetSize(c.Size);
    EXPECT_EQ(canvas->TextHeight("A"), c.Height) << c.Name << " " << c.Size;
    EXPECT_EQ(canvas->TextHeight(u"\u00C9g"), c.Height) << c.Name << " " << c.Size;
    EXPECT_EQ(canvas->GetLineHeight(), c.Height) << c.Name << " " << c.Size;
    // Accents and descenders stay inside the line.
    canvas->GetBrush()->SetStyle(bsClear);
    // With a clear brush only the glyphs mark the bitmap, so the ink box shows exactly how far the
    // accents and descenders reach from y=10.
    canvas->TextOut(2, 10, u"\u00C9\u00C5gjy|");
    const TRect ink = InkBox(*bitmap);
    EXPECT_GE(ink.Top, 10) << c.Name << " " << c.Size;
    EXPECT_LE(ink.Bottom, 10 + c.Height) << c.Name << " " << c.Size;
  }
}

// Half-open bounds: FillRect{2,2,6,6} covers x and y from 2 to 5, so (5,5) is red while (6,5) and
// (5,6) stay white.
TEST(CanvasTest, FillFrameAndRectangleCoverHalfOpenRectangles) {
  auto bitmap = WhiteBitmap(20, 20);
  TCanvas* canvas = bitmap->GetCanvas();
  canvas->GetBrush()->SetColor(clRed);
  canvas->FillRect(TRect{2, 2, 6, 6});
  EXPECT_EQ(PixelAt(*bitmap, 2, 2), clRed);
  EXPECT_EQ(PixelAt(*bitmap, 5, 5), clRed);
  EXPECT_EQ(PixelAt(*bitmap, 6, 5), clWhite);
  EXPECT_EQ(PixelAt(*bitmap, 5, 6), clWhite);

  canvas->GetBrush()->SetColor(clBlue);
  // FrameRect draws a one-pixel border in the brush colour on the same half-open bounds: the frame
  // runs 10..14, leaving column 15 outside and the inside at (12,12) white.
  canvas->FrameRect(TRect{10, 10, 15, 15});
  EXPECT_EQ(PixelAt(*bitmap, 10, 12), clBlue);
  EXPECT_EQ(PixelAt(*bitmap, 14, 14), clBlue);
  EXPECT_EQ(PixelAt(*bitmap, 12, 12), clWhite);
  EXPECT_EQ(PixelAt(*bitmap, 15, 14), clWhite);

  canvas->GetBrush()->SetColor(clLime);
  canvas->GetPen()->SetColor(clBlack);
  // Rectangle outlines with the pen and fills with the brush; its outline stops at 4 and 14, one
  // short of the right and bottom coordinates.
  canvas->Rectangle(0, 10, 5, 15);
  EXPECT_EQ(PixelAt(*bitmap, 0, 10), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 4, 14), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 2, 12), clLime);
  EXPECT_EQ(PixelAt(*bitmap, 5, 14), clWhite);
  EXPECT_EQ(PixelAt(*bitmap, 4, 15), clWhite);

  canvas->GetBrush()->SetStyle(bsClear);
  canvas->FillRect(TRect{0, 0, 20, 20});  // a clear brush fills nothing
  EXPECT_EQ(PixelAt(*bitmap, 19, 19), clWhite);
}

// LineTo draws from the pen position up to but not including the target and then leaves the pen on
// the target: a line from (2,3) to (10,3) marks x 2..9.
TEST(CanvasTest, LinesLeaveOutTheirEndPoint) {
  auto bitmap = WhiteBitmap(20, 20);
  TCanvas* canvas = bitmap->GetCanvas();
  canvas->MoveTo(2, 3);
  canvas->LineTo(10, 3);
  EXPECT_EQ(PixelAt(*bitmap, 2, 3), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 9, 3), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 10, 3), clWhite);
  EXPECT_EQ(canvas->GetPenPos(), (TPoint{10, 3}));
  // The corners (5,10) are drawn because each starts the next segment; only the final point
  // (12,10) is left out.
  canvas->Polyline({{5, 5}, {5, 10}, {12, 10}});
  EXPECT_EQ(PixelAt(*bitmap, 5, 7), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 5, 10), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 11, 10), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 12, 10), clWhite);
  // pmNot ignores the pen colour and inverts what lies beneath, so white under the line becomes
  // black.
  canvas->GetPen()->SetMode(pmNot);
  canvas->MoveTo(0, 15);
  canvas->LineTo(3, 15);
  EXPECT_EQ(PixelAt(*bitmap, 1, 15), clBlack);  // white inverted
}

TEST(CanvasTest, TextOutPaintsInsideItsExtentAndMovesThePen) {
  auto bitmap = WhiteBitmap(60, 40);
  TCanvas* canvas = bitmap->GetCanvas();
  canvas->GetFont()->SetName("Arial");
  canvas->GetFont()->SetSize(12);
  canvas->GetFont()->SetColor(clBlack);
  canvas->GetBrush()->SetStyle(bsClear);
  // With a clear brush TextOut paints only glyphs; their ink must fall inside the extent measured
  // from (10,5), with one pixel of overhang allowed on the right, and the pen moves right by the
  // extent's width.
  canvas->TextOut(10, 5, "A");
  const TSize extent = canvas->TextExtent("A");
  const TRect ink = InkBox(*bitmap);
  ASSERT_FALSE(IsRectEmpty(ink));
  EXPECT_GE(ink.Left, 10);
  EXPECT_GE(ink.Top, 5);
  EXPECT_LE(ink.Right, 10 + extent.cx + 1);
  EXPECT_LE(ink.Bottom, 5 + extent.cy);
  EXPECT_EQ(canvas->GetPenPos(), (TPoint{10 + extent.cx, 5}));

  // An opaque background fills the text cell with the brush colour.
  canvas->GetBrush()->SetColor(clYellow);
  // The opaque cell spans exactly extent.cx by extent.cy from the origin, so its last pixel is
  // (30+cx-1, 5+cy-1) and the column at 30+cx stays white.
  canvas->TextOut(30, 5, "A");
  EXPECT_EQ(PixelAt(*bitmap, 30, 5), clYellow);
  EXPECT_EQ(PixelAt(*bitmap, 30 + extent.cx - 1, 5 + extent.cy - 1), clYellow);
  EXPECT_EQ(PixelAt(*bitmap, 30 + extent.cx, 5), clWhite);
}

TEST(CanvasTest, TextRectClipsToItsRectangle) {
  auto bitmap = WhiteBitmap(80, 30);
  TCanvas* canvas = bitmap->GetCanvas();
  canvas->GetFont()->SetSize(12);
  canvas->GetBrush()->SetColor(clAqua);
  // The string is far wider than 15 pixels, yet the brush fills all of {5,5,20,25} and nothing,
  // background or glyph, leaves it, so the ink box equals the rectangle.
  canvas->TextRect(TRect{5, 5, 20, 25}, 5, 5, "WWWWWWWW");
  EXPECT_EQ(PixelAt(*bitmap, 19, 24), clAqua);
  const TRect ink = InkBox(*bitmap);
  EXPECT_EQ(ink, (TRect{5, 5, 20, 25}));
}

TEST(CanvasTest, ClipRectanglesNestAndRestore) {
  auto bitmap = WhiteBitmap(20, 20);
  TCanvas* canvas = bitmap->GetCanvas();
  EXPECT_EQ(canvas->GetClipRect(), (TRect{0, 0, 20, 20}));
  // SaveState records the full clip for the RestoreState below; excluding the left half leaves
  // {10,0,20,20}, and intersecting with {0,0,15,5} narrows that to {10,0,15,5}.
  canvas->SaveState();
  canvas->ExcludeClipRect(TRect{0, 0, 10, 20});
  EXPECT_EQ(canvas->GetClipRect(), (TRect{10, 0, 20, 20}));
  canvas->IntersectClipRect(TRect{0, 0, 15, 5});
  EXPECT_EQ(canvas->GetClipRect(), (TRect{10, 0, 15, 5}));
  canvas->GetBrush()->SetColor(clRed);
  canvas->FillRect(TRect{0, 0, 20, 20});
  EXPECT_EQ(PixelAt(*bitmap, 9, 0), clWhite);
  EXPECT_EQ(PixelAt(*bitmap, 10, 0), clRed);
  EXPECT_EQ(PixelAt(*bitmap, 14, 4), clRed);
  EXPECT_EQ(PixelAt(*bitmap, 15, 4), clWhite);
  EXPECT_EQ(PixelAt(*bitmap, 14, 5), clWhite);
  canvas->RestoreState();
  canvas->RestoreState();  // unmatched: ignored
  EXPECT_EQ(canvas->GetClipRect(), (TRect{0, 0, 20, 20}));
  // SelectClipRect replaces the clip with one pixel, and ResetClipRect widens it back to the whole
  // bitmap, so the fill reaches (0,19).
  canvas->SelectClipRect(TRect{0, 0, 1, 1});
  canvas->ResetClipRect();
  canvas->FillRect(TRect{0, 0, 20, 20});
  EXPECT_EQ(PixelAt(*bitmap, 0, 19), clRed);
}

TEST(CanvasTest, FocusRectInvertsAndRestores) {
  auto bitmap = WhiteBitmap(10, 10);
  TCanvas* canvas = bitmap->GetCanvas();
  // The dotted outline inverts what lies under it, so on white the corner turns black and its
  // neighbour stays white; drawing the same rectangle again inverts those pixels back, leaving the
  // bitmap blank.
  canvas->DrawFocusRect(TRect{2, 2, 8, 8});
  EXPECT_EQ(PixelAt(*bitmap, 2, 2), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 3, 2), clWhite);  // dotted
  EXPECT_EQ(PixelAt(*bitmap, 7, 7), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 4, 4), clWhite);  // inside stays
  canvas->DrawFocusRect(TRect{2, 2, 8, 8});
  EXPECT_TRUE(IsRectEmpty(InkBox(*bitmap)));
}

TEST(CanvasTest, PixelsAndCopyRect) {
  auto bitmap = WhiteBitmap(10, 10);
  TCanvas* canvas = bitmap->GetCanvas();
  canvas->SetPixels(3, 4, RGB(1, 2, 3));
  EXPECT_EQ(canvas->GetPixels(3, 4), RGB(1, 2, 3));
  // A system colour is resolved when it is written, so clBtnFace reads back as its RGB value;
  // coordinates outside 0..9 read CLR_INVALID.
  canvas->SetPixels(1, 1, clBtnFace);
  EXPECT_EQ(canvas->GetPixels(1, 1), RGB(212, 208, 200));
  EXPECT_EQ(canvas->GetPixels(10, 0), CLR_INVALID);
  EXPECT_EQ(canvas->GetPixels(-1, 0), CLR_INVALID);

  auto target = WhiteBitmap(10, 10);
  // The 2x2 source {2,3,4,5} is scaled into the 4x4 target {0,0,4,4}, so source (3,4) covers
  // target x and y 2..3, and target (1,1) comes from the white source pixel (2,3).
  target->GetCanvas()->CopyRect(TRect{0, 0, 4, 4}, canvas, TRect{2, 3, 4, 5});  // doubled
  EXPECT_EQ(PixelAt(*target, 2, 2), RGB(1, 2, 3));
  EXPECT_EQ(PixelAt(*target, 3, 3), RGB(1, 2, 3));
  EXPECT_EQ(PixelAt(*target, 1, 1), clWhite);
}

TEST(CanvasTest, PaintsThroughABoundPainter) {
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  TCanvas canvas;
  {
    QPainter painter(&image);
    // The canvas reports a handle only while the scope binds it to the painter; the fill must
    // still be in the image after the scope ends, navy at (2,2) and white at (3,3).
    TCanvasPainterScope scope(canvas, &painter);
    EXPECT_TRUE(canvas.HandleAllocated());
    canvas.SaveState();  // left open: unbinding closes it
    canvas.GetBrush()->SetColor(clNavy);
    canvas.FillRect(TRect{0, 0, 3, 3});
  }
  EXPECT_FALSE(canvas.HandleAllocated());
  EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(0, 0, 128));
  EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(Qt::white));
}
