/*
 * Paints a grid whose spreadsheet headings have a widened column and taller rows, then finds the
 * ink in the column-letter and row-number headings to check where their text sits. Background
 * takes a cell's commonest colour, and InkBox bounds every other pixel, so the text's margins can
 * be compared without knowing the font.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <map>

#include "grid/core/Tabrix.h"
#include "tests/grid/core/GridScreen.h"

namespace {

// The colour most pixels of R have.
QRgb Background(const QImage& Image, const TRect& R) {
  std::map<QRgb, int> counts;
  for (int y = R.Top; y < R.Bottom; ++y) {
    for (int x = R.Left; x < R.Right; ++x) ++counts[Image.pixel(x, y)];
  }
  // Ties go to the smallest colour value, because the map is ordered and max_element keeps the
  // first maximum it finds.
  return std::max_element(counts.begin(), counts.end(), [](auto& A, auto& B) { return A.second < B.second; })->first;
}

// The box of the pixels in R that differ from its background, in R's terms.
TRect InkBox(const QImage& Image, const TRect& R) {
  const QRgb background = Background(Image, R);
  // The box starts inverted, so a cell with no ink comes back with Left not below Right, which the
  // assertions below catch.
  TRect box{R.Width(), R.Height(), 0, 0};
  // The heading's frame lines stay out of the search.
  for (int y = R.Top + 2; y < R.Bottom - 2; ++y) {
    for (int x = R.Left + 2; x < R.Right - 2; ++x) {
      if (Image.pixel(x, y) == background) continue;
      box.Left = std::min(box.Left, x - R.Left);
      box.Top = std::min(box.Top, y - R.Top);
      box.Right = std::max(box.Right, x - R.Left + 1);
      box.Bottom = std::max(box.Bottom, y - R.Top + 1);
    }
  }
  return box;
}

}  // namespace

TEST(TabrixPaintHeadings, ColumnLettersSitInTheMiddleAndRowNumbersAtTheBottom) {
  TTabrix grid(nullptr);
  grid.SetBounds(0, 0, 400, 300);
  grid.SetSpreadsheetHeaders(true);
  grid.SetColWidths(0, 60);
  grid.SetColWidths(1, 90);
  grid.SetRowHeights(0, 40);
  grid.SetRowHeights(2, 60);
  TRepaintProbe shown(grid);
  const QImage image = RenderClient(grid);

  const TRect letters = grid.CellRect(1, 0);
  const TRect letterInk = InkBox(image, letters);
  ASSERT_LT(letterInk.Left, letterInk.Right) << "the column heading shows its letter";
  // Equal side margins make Left + Right equal the width; for example, ink from 40 to 50 in a
  // 90-pixel cell sums to 90. The 3 pixels of slack allow for rounding.
  EXPECT_NEAR(letterInk.Left + letterInk.Right, letters.Width(), 3);
  EXPECT_NEAR(letterInk.Top + letterInk.Bottom, letters.Height(), 3);

  const TRect number = grid.CellRect(0, 2);
  const TRect numberInk = InkBox(image, number);
  ASSERT_LT(numberInk.Left, numberInk.Right) << "the row heading shows its number";
  EXPECT_NEAR(numberInk.Left + numberInk.Right, number.Width(), 3);
  // In the 60-pixel row the number's ink must start below 30.
  EXPECT_GT(numberInk.Top, number.Height() / 2) << "the number sits in the lower half of a tall row";
}
