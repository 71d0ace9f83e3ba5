/*
 * Paints single cells and headings of a 4 by 4 grid onto a 200 by 200 white bitmap through the
 * grid's print helpers, then reads pixels back. The fixture blanks the sheet before each test.
 * Inked and At let checks tell ink from white. SetPrintOption switches one print option while the
 * others stay as they were. The tests cover font scaling, inner and outer border strips, text
 * alignment and background, and the spreadsheet heading corner.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"

namespace {

// A white sheet to paint cells on, read back pixel by pixel.
class PaperSheet : public ::testing::Test {
 protected:
  // The sheet must be filled white first, because Inked counts any pixel that is not white as ink.
  void SetUp() override {
    Paper.SetSize(200, 200);
    Canvas()->GetBrush()->SetColor(clWhite);
    Canvas()->FillRect(TRect{0, 0, 200, 200});
    Grid.SetColCount(4);
    Grid.SetRowCount(4);
  }
  TCanvas* Canvas() { return Paper.GetCanvas(); }
  // The pixel goes through RGB so that it compares directly with colours such as clWhite or clRed.
  TColor At(int X, int Y) {
    const QRgb rgb = Paper.GetImage().pixel(X, Y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
  }
  // Any pixel of the rectangle that is not white.
  bool Inked(const TRect& R) {
    // The bounds are half-open: pixels in column Right and row Bottom are not checked.
    for (int y = R.Top; y < R.Bottom; ++y) {
      for (int x = R.Left; x < R.Right; ++x) {
        if (At(x, y) != clWhite) return true;
      }
    }
    return false;
  }
  void SetPrintOption(TTabrixPrintOption Option, bool On) {
    TTabrixPrintOptions options = Grid.GetPrintOptions();
    if (On) {
      options.Include(Option);
    } else {
      options.Exclude(Option);
    }
    Grid.SetPrintOptions(options);
  }

  TBitmap Paper;
  TTabrix Grid{nullptr};
};

TEST_F(PaperSheet, ScaledFontsAreTwoPixelsSmallerAndBlackOnRequest) {
  TFont font;
  font.SetColor(clRed);
  font.SetHeight(-13);
  Grid.AssignScaledFont(Canvas(), &font, true, 6.25L);
  // -81.25 is cut to -81, then 2 toward zero.
  EXPECT_EQ(Canvas()->GetFont()->GetHeight(), -79);
  EXPECT_EQ(Canvas()->GetFont()->GetColor(), clBlack);
  font.SetHeight(20);
  Grid.AssignScaledFont(Canvas(), &font, false, 2);
  // 20 * 2 = 40, and 2 toward zero gives 38; with black not requested, the font keeps its red.
  EXPECT_EQ(Canvas()->GetFont()->GetHeight(), 38);
  EXPECT_EQ(Canvas()->GetFont()->GetColor(), clRed);
  // A tiny font stays a tiny font instead of turning into the default size or flipping sign.
  font.SetHeight(-3);
  Grid.AssignScaledFont(Canvas(), &font, false, 0.5L);
  // -3 * 0.5 = -1.5 is cut to -1, and the result stays at -1.
  EXPECT_EQ(Canvas()->GetFont()->GetHeight(), -1);
  font.SetHeight(2);
  Grid.AssignScaledFont(Canvas(), &font, false, 1);
  // 2 * 1 = 2, and taking 2 away would give 0, so the height stops at 1.
  EXPECT_EQ(Canvas()->GetFont()->GetHeight(), 1);
}

TEST_F(PaperSheet, InnerBorderStripsShrinkTheRectangle) {
  TTabrixCell* cell = Grid.GetCells(1, 1);
  TRect rect{20, 20, 120, 120};
  Grid.PrintInnerBorder(Canvas(), rect, cell, 2, 3);
  EXPECT_EQ(rect, (TRect{20, 20, 120, 120}));
  // Once the inner border has merely been fetched, its widths still leave the rectangle as it was
  // and paint nothing.
  cell->GetInnerBorder();
  Grid.PrintInnerBorder(Canvas(), rect, cell, 2, 3);
  EXPECT_EQ(rect, (TRect{20, 20, 120, 120}));
  EXPECT_FALSE(Inked(TRect{0, 0, 200, 200}));

  TTabrixCellInnerBorder* border = cell->GetInnerBorder();
  border->SetWidthLeft(1);
  border->SetWidthTop(2);
  border->SetWidthRight(3);
  border->SetWidthBottom(4);
  border->SetColorLeft(clRed);
  SetPrintOption(poUseInnerBorderColors, false);
  // Horizontal widths scale by 2 and vertical ones by 3: left 1 * 2, right 3 * 2, top 2 * 3,
  // bottom 4 * 3.
  Grid.PrintInnerBorder(Canvas(), rect, cell, 2, 3);
  // Left 2, top 6, right 6, bottom 12 pixels on paper.
  EXPECT_EQ(rect, (TRect{22, 26, 114, 108}));
  // With the colour option off, every strip is black, the red left one included; that strip covers
  // x 20 and 21.
  EXPECT_EQ(At(20, 60), clBlack);
  EXPECT_EQ(At(21, 60), clBlack);
  EXPECT_EQ(At(22, 60), clWhite);
  EXPECT_EQ(At(60, 25), clBlack);
  EXPECT_EQ(At(60, 26), clWhite);
  EXPECT_EQ(At(114, 60), clBlack);
  EXPECT_EQ(At(113, 60), clWhite);
  EXPECT_EQ(At(60, 108), clBlack);
  // The bottom strip runs from y 108 up to 119, just inside the old bottom edge of 120.
  EXPECT_EQ(At(60, 119), clBlack);
  EXPECT_EQ(At(60, 120), clWhite);

  TRect again{20, 20, 120, 120};
  SetPrintOption(poUseInnerBorderColors, true);
  Grid.PrintInnerBorder(Canvas(), again, cell, 2, 3);
  // With the colour option on, the left strip takes its own red.
  EXPECT_EQ(At(20, 60), clRed);
}

TEST_F(PaperSheet, OuterBorderLiesAroundTheRectangle) {
  TTabrixCell* cell = Grid.GetCells(2, 2);
  TTabrixCellOuterBorder* border = cell->GetOuterBorder();
  border->SetWidth(2);
  border->SetColor(clBlue);
  SetPrintOption(poUseOuterBorderColors, true);
  Grid.PrintOuterBorder(Canvas(), TRect{50, 50, 100, 100}, cell, 1.5L, 1.5L);
  // round(2 * 1.5) = 3 pixels outside each side, corners included.
  EXPECT_EQ(At(47, 47), clBlue);
  // x 47 is the first of the three pixels left of edge 50, and x 46 lies outside the strip.
  EXPECT_EQ(At(46, 60), clWhite);
  EXPECT_EQ(At(47, 60), clBlue);
  // The strip beyond right edge 100 covers 100, 101 and 102, so 102 is blue and 103 is white.
  EXPECT_EQ(At(102, 102), clBlue);
  EXPECT_EQ(At(103, 80), clWhite);
  EXPECT_FALSE(Inked(TRect{50, 50, 100, 100}));
}

TEST_F(PaperSheet, RightAlignedTextThatDoesNotFitStartsAtTheLeft) {
  SetPrintOption(poUseCellColors, false);
  SetPrintOption(poUseGridColor, false);
  TTabrixCell* cell = Grid.GetCells(1, 1);
  cell->SetWordWrap(false);
  cell->SetTextAlignment(taRightJustify);
  cell->SetValue(Variant(u"ok"));
  // Short right-aligned text in a 200-pixel-wide rectangle leaves the left half blank.
  Grid.PrintText(Canvas(), TRect{0, 0, 200, 40}, cell, 1, 1, clWhite);
  EXPECT_FALSE(Inked(TRect{0, 0, 100, 40}));
  EXPECT_TRUE(Inked(TRect{150, 0, 200, 40}));

  Canvas()->GetBrush()->SetColor(clWhite);
  Canvas()->FillRect(TRect{0, 0, 200, 200});
  cell->SetValue(Variant(u"a text far too long to fit into the little cell at all"));
  // Text too long for the 60-pixel cell starts at its left edge and is clipped there, with no ink
  // beyond x 60.
  Grid.PrintText(Canvas(), TRect{0, 0, 60, 40}, cell, 1, 1, clWhite);
  EXPECT_TRUE(Inked(TRect{0, 0, 15, 40}));
  EXPECT_FALSE(Inked(TRect{60, 0, 200, 40}));
}

TEST_F(PaperSheet, BackgroundFollowsThePrintOptions) {
  TTabrixCell* cell = Grid.GetCells(1, 1);
  SetPrintOption(poUseCellColors, true);
  // With poUseCellColors on, the colour passed in fills the background; with it and poUseGridColor
  // off, nothing is painted.
  Grid.PrintText(Canvas(), TRect{0, 0, 50, 50}, cell, 1, 1, clYellow);
  EXPECT_EQ(At(25, 25), clYellow);
  SetPrintOption(poUseCellColors, false);
  SetPrintOption(poUseGridColor, false);
  Grid.PrintText(Canvas(), TRect{60, 0, 110, 50}, cell, 1, 1, clYellow);
  EXPECT_FALSE(Inked(TRect{60, 0, 110, 50}));
}

TEST_F(PaperSheet, HeadingCornerIsFilledWithoutText) {
  SetPrintOption(poUseFixedColor, true);
  Grid.SetSpreadsheetHeaders(true);
  // Column 0, row 0 is the heading corner: it must be one flat colour that is not white.
  Grid.PrintSpreadsheetHeading(Canvas(), TRect{0, 0, 60, 30}, 0, 0, Grid.GetFont(), 1);
  const TColor corner = At(30, 15);
  EXPECT_NE(corner, clWhite);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) ASSERT_EQ(At(x, y), corner) << x << "," << y;
  }
  // Column 1's heading must show a label that differs from the fill colour.
  Grid.PrintSpreadsheetHeading(Canvas(), TRect{60, 0, 120, 30}, 1, 0, Grid.GetFont(), 1);
  bool letter = false;
  for (int y = 0; y < 30 && !letter; ++y) {
    for (int x = 60; x < 120 && !letter; ++x) letter = At(x, y) != corner;
  }
  EXPECT_TRUE(letter);
}

}  // namespace
