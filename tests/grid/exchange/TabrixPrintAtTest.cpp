#include <gtest/gtest.h>

#include <QImage>

#include "PdfPrinterScope.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "support/PdfInspection.h"

namespace {

using namespace pdf_inspection;

// 3 by 3 cells of 64 by 20 grid pixels with a grid line of 1, printed at 6.25 printer pixels per
// grid pixel.
class RectPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    Grid.SetOptions(Grid.GetOptions() - TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
    Grid.SetColCount(3);
    Grid.SetRowCount(3);
    Grid.SetGridLineWidth(1);
    Grid.SetDefaultColWidth(64);
    Grid.SetDefaultRowHeight(20);
    Grid.GetCells(2, 2)->SetValue(Variant(u"corner"));
  }

  TPdfPrinterScope Pdf;
  TTabrix Grid{nullptr};
};

TEST_F(RectPrint, NeedsAnOpenJobAndAValidRange) {
  TRect rect{0, 0, 1000, 1000};
  EXPECT_FALSE(Grid.PrintAt(rect, false, false));
  Pdf.Get().BeginDoc();
  TRect other{0, 0, 1000, 1000};
  EXPECT_FALSE(Grid.PrintRangeAt(1, 0, 0, 2, other, false, false));
  EXPECT_FALSE(Grid.PrintRangeAt(0, 0, 3, 2, other, false, false));
  EXPECT_EQ(other, (TRect{0, 0, 1000, 1000}));
  Pdf.Get().EndDoc();
}

TEST_F(RectPrint, NaturalSizeInTheCornerOfAnEmptyRectangle) {
  Pdf.Get().BeginDoc();
  TRect rect{100, 100, 0, 0};
  ASSERT_TRUE(Grid.PrintAt(rect, true, false));
  // The last cell starts at round((1 + 128) * 6.25) and is ceil(64 * 6.25) wide; likewise down.
  EXPECT_EQ(rect, (TRect{100, 100, 100 + 806 + 400, 100 + 256 + 125}));
  Pdf.Get().EndDoc();
  EXPECT_TRUE(Contains(PageText(Pdf.File(), 1), "corner"));
}

TEST_F(RectPrint, ExpandFillsOneDimensionAndOverrunsTheOther) {
  Pdf.Get().BeginDoc();
  TRect rect{0, 0, 2000, 2000};
  ASSERT_TRUE(Grid.PrintAt(rect, false, true));
  // 193 by 61 grid pixels: the height decides, the width runs past the rectangle.
  EXPECT_NEAR(rect.Bottom, 2000, 1);
  EXPECT_NEAR(rect.Right, 2000.0 * 193 / 61, 2);
  TRect both{0, 0, 2000, 2000};
  ASSERT_TRUE(Grid.PrintAt(both, true, true));
  EXPECT_NEAR(both.Right, 2000, 1);
  EXPECT_NEAR(both.Bottom, 2000.0 * 61 / 193, 2);
  Pdf.Get().EndDoc();
}

TEST_F(RectPrint, ShrinkKeepsTheAspect) {
  Pdf.Get().BeginDoc();
  TRect rect{0, 0, 600, 3000};
  ASSERT_TRUE(Grid.PrintAt(rect, true, false));
  EXPECT_NEAR(rect.Right, 600, 1);
  EXPECT_NEAR(rect.Bottom, 600.0 * 61 / 193, 2);
  Pdf.Get().EndDoc();
}

bool IsRed(QRgb Rgb) { return qRed(Rgb) > 200 && qGreen(Rgb) < 60 && qBlue(Rgb) < 60; }

// The pixels of the first page rendered at Dpi, from column FromX on, that Ink picks.
template <class Predicate>
int CountPixels(const std::string& PdfFile, int Dpi, Predicate Ink, int FromX = 0) {
  const QImage page(QString::fromStdString(RenderPage(PdfFile, 1, Dpi)));
  int count = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = FromX; x < page.width(); ++x) count += Ink(page.pixel(x, y));
  }
  return count;
}

// The red pixels of the first page, rendered small.
int RedPixels(const std::string& PdfFile) { return CountPixels(PdfFile, 30, IsRed); }

TEST_F(RectPrint, OuterBordersOnPagesNeedGridLinesButNotInARectangle) {
  Grid.SetDefaultColWidth(200);
  Grid.SetDefaultRowHeight(100);
  TTabrixCellOuterBorder* border = Grid.GetCells(1, 1)->GetOuterBorder();
  border->SetWidth(6);
  border->SetColor(clRed);
  Grid.SetPrintOptions(Grid.GetPrintOptions() + TTabrixPrintOptions{poUseOuterBorderColors});
  ASSERT_EQ(Grid.Print(), 1);
  EXPECT_GT(RedPixels(Pdf.File()), 20);
  Grid.SetPrintOptions(Grid.GetPrintOptions() - TTabrixPrintOptions{poPrintGridLines});
  ASSERT_EQ(Grid.Print(), 1);
  EXPECT_EQ(RedPixels(Pdf.File()), 0);
  Pdf.Get().BeginDoc();
  TRect rect{0, 0, 0, 0};
  ASSERT_TRUE(Grid.PrintAt(rect, false, false));
  Pdf.Get().EndDoc();
  EXPECT_GT(RedPixels(Pdf.File()), 20);
}

TEST_F(RectPrint, MergedCellAcrossAPageEdgeIsPaintedOnBothPages) {
  // Columns of 300 grid pixels: two per A4 page across.
  Grid.SetColCount(4);
  Grid.SetFixedCols(0);
  Grid.SetFixedRows(0);
  Grid.SetDefaultColWidth(300);
  TTabrixCell* merged = Grid.GetCells(1, 0);
  merged->SetValue(Variant(u"merged"));
  merged->SetAddCols(1);
  ASSERT_EQ(Grid.Print(), 2);
  EXPECT_TRUE(Contains(PageText(Pdf.File(), 1), "merged"));
  EXPECT_TRUE(Contains(PageText(Pdf.File(), 2), "merged"));
}

TEST_F(RectPrint, MergedAreaStartingBeforeTheRangePrintsItsPartInside) {
  Grid.SetColCount(7);
  Grid.SetRowCount(6);
  TTabrixCell* merged = Grid.GetCells(3, 4);
  merged->SetValue(Variant(u"spanned"));
  merged->SetAddCols(2);  // columns 3 to 5
  Grid.GetCells(6, 3)->SetValue(Variant(u"beside"));
  Pdf.Get().BeginDoc();
  TRect rect{0, 0, 0, 0};
  ASSERT_TRUE(Grid.PrintRangeAt(4, 3, 6, 4, rect, false, false));
  Pdf.Get().EndDoc();
  const std::string page = PageText(Pdf.File(), 1);
  EXPECT_TRUE(Contains(page, "beside")) << page;
  EXPECT_TRUE(Contains(page, "spanned")) << page;
}

TEST_F(RectPrint, MergedAreaReachingPastTheRangeIsCutAtItsEdge) {
  Grid.SetColCount(6);
  Grid.SetPrintOptions(Grid.GetPrintOptions() + TTabrixPrintOptions{poUseCellColors});
  // The range's last cell, drawn last: columns 2 to 5 while the range ends at column 2.
  TTabrixCell* merged = Grid.GetCells(2, 2);
  merged->SetValue(Variant(u"wide"));
  merged->SetAddCols(3);
  merged->SetColor(clRed);
  Pdf.Get().BeginDoc();
  // 193 grid pixels shrunk into 1000 printer pixels.
  TRect rect{0, 0, 1000, 0};
  ASSERT_TRUE(Grid.PrintRangeAt(0, 0, 2, 2, rect, true, false));
  Pdf.Get().EndDoc();
  EXPECT_LE(rect.Right, 1000);
  EXPECT_GE(rect.Right, 998);
  // At 60 dots per inch the rectangle ends at x = 100: nothing red beyond it.
  EXPECT_GT(CountPixels(Pdf.File(), 60, IsRed), 50);
  EXPECT_EQ(CountPixels(Pdf.File(), 60, IsRed, 101), 0);
}

TEST_F(RectPrint, CheckMarkGrowsWithTheBox) {
  Grid.SetColCount(1);
  Grid.SetRowCount(1);
  Grid.SetDefaultColWidth(40);
  TTabrixCell* box = Grid.GetCells(0, 0);
  box->SetCheckBox(true);
  auto darkPixels = [&](bool Checked) {
    box->SetCheckBoxChecked(Checked);
    Pdf.Get().BeginDoc();
    TRect rect{0, 0, 0, 0};
    EXPECT_TRUE(Grid.PrintAt(rect, false, false));
    Pdf.Get().EndDoc();
    return CountPixels(Pdf.File(), 150, [](QRgb Rgb) { return qGray(Rgb) < 100; });
  };
  // A 13-pixel box printed at 600 dots per inch is about 20 pixels wide at 150: its mark, drawn
  // to the box's scale, blackens a good part of it.
  EXPECT_GT(darkPixels(true) - darkPixels(false), 40);
}

}  // namespace
