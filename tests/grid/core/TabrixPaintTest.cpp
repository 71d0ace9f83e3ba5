#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"

namespace {

// Paints the grid's window into an image, as the screen would show it, and gives back its
// client area so that cell rectangles address it directly.
QImage Render(TTabrix& Grid, QImage* Window = nullptr) {
  QWidget* widget = Grid.GetHandle();
  QImage image(widget->size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  widget->render(&image);
  if (Window != nullptr) *Window = image;
  const TPoint offset = Grid.ClientAreaOffset();
  return image.copy(offset.X, offset.Y, Grid.GetClientWidth(), Grid.GetClientHeight());
}

TColor PixelAt(const QImage& Image, int X, int Y) {
  const QRgb rgb = Image.pixel(X, Y);
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

bool HasInk(const QImage& Image, const TRect& R, TColor Background) {
  for (int y = R.Top; y < R.Bottom; ++y) {
    for (int x = R.Left; x < R.Right; ++x) {
      if (PixelAt(Image, x, y) != Background) return true;
    }
  }
  return false;
}

TEST(TabrixPaint, GridLinesBackgroundAndText) {
  TTabrix grid(nullptr);
  grid.GetCells(1, 1)->SetValue(Variant(AnsiString("Kim")));
  QImage window;
  const QImage image = Render(grid, &window);
  // Nothing of the window is left unpainted: the frame surrounds the cells.
  EXPECT_NE(window.pixel(0, 0), QColor(Qt::magenta).rgb());
  EXPECT_NE(window.pixel(window.width() - 1, window.height() - 1), QColor(Qt::magenta).rgb());
  const TRect cell = grid.CellRect(3, 3);
  // The grid line right of and below a normal cell has the grid's line colour.
  EXPECT_EQ(PixelAt(image, cell.Right, cell.Top + 2), ColorToRGB(grid.GetGridLineColor()));
  EXPECT_EQ(PixelAt(image, cell.Left + 2, cell.Bottom), ColorToRGB(grid.GetGridLineColor()));
  // A cell without an object shows the grid's background and no text.
  const TRect empty = grid.CellRect(3, 2);
  EXPECT_FALSE(HasInk(image, empty, ColorToRGB(grid.GetColor())));
  // A text cell has ink inside.
  EXPECT_TRUE(HasInk(image, grid.CellRect(1, 1), ColorToRGB(grid.GetColor())));
}

TEST(TabrixPaint, SpreadsheetHeadingsShowLettersAndNumbers) {
  TTabrix grid(nullptr);
  grid.SetSpreadsheetHeaders(true);
  const QImage image = Render(grid);
  const TRect heading = grid.CellRect(1, 0);
  EXPECT_TRUE(HasInk(image, heading, PixelAt(image, heading.Left + 1, heading.Top + 1)));
  const TRect rowHeading = grid.CellRect(0, 2);
  EXPECT_TRUE(HasInk(image, rowHeading, PixelAt(image, rowHeading.Left + 1, rowHeading.Top + 1)));
}

TEST(TabrixPaint, ColumnColourAndSelectionColour) {
  TTabrix grid(nullptr);
  grid.GetCols(3)->SetColor(clYellow);
  grid.SetSelection(1, 2, 2, 3);
  const QImage image = Render(grid);
  const TRect yellow = grid.CellRect(3, 3);
  EXPECT_EQ(PixelAt(image, yellow.Left + 3, yellow.Top + 3), ColorToRGB(clYellow));
  // A selected cell that is not the current one shows the selection colour.
  const TRect selected = grid.CellRect(2, 3);
  EXPECT_EQ(PixelAt(image, selected.Left + 5, selected.Top + 5), ColorToRGB(grid.GetSelectionColor()));
}

TEST(TabrixPaint, ADoubledGridDrawsRowsTwiceAsHigh) {
  class TScalable : public TTabrix {
   public:
    using TTabrix::TTabrix;
    void Scale(int M, int D) { ChangeScale(M, D); }
  };
  TScalable grid(nullptr);
  ASSERT_EQ(grid.GetDefaultRowHeight(), 17);
  grid.Scale(2, 1);
  EXPECT_EQ(grid.GetDefaultRowHeight(), 34);
  EXPECT_EQ(grid.GetRowHeights(1), 34);
  grid.SetBounds(0, 0, 700, 200);
  const QImage image = Render(grid);
  // The line under row 1 lies two doubled rows down; the row itself is background.
  const TColor line = ColorToRGB(grid.GetGridLineColor());
  const int x = grid.CellRect(2, 1).Left + 10;
  EXPECT_EQ(PixelAt(image, x, 67), line);
  EXPECT_EQ(PixelAt(image, x, 50), ColorToRGB(grid.GetColor()));
  EXPECT_NE(PixelAt(image, x, 61), line);
}

TEST(TabrixPaint, NothingStaleShowsBesideAndBelowTheCellsAfterScrollingToTheEnd) {
  TTabrix grid(nullptr);
  grid.SetColCount(8);
  grid.SetRowCount(40);
  grid.SetColWidths(7, 30);
  for (int row = 1; row < 40; ++row) grid.GetCells(7, row)->SetValue(Variant(AnsiString("10K TIME")));
  grid.SetBounds(0, 0, 400, 300);
  QWidget* widget = grid.GetHandle();
  widget->show();
  QImage screen(widget->size(), QImage::Format_RGB32);
  screen.fill(Qt::magenta);
  widget->render(&screen);
  // To the end with the keyboard: the view scrolls and the whole grid repaints over what the
  // screen showed before.
  QTest::keyClick(widget, Qt::Key_End, Qt::ControlModifier);
  ASSERT_TRUE(grid.IsLastVertPage());
  ASSERT_TRUE(grid.IsLastHorzPage());
  widget->render(&screen);
  const TPoint offset = grid.ClientAreaOffset();
  const QImage client = screen.copy(offset.X, offset.Y, grid.GetClientWidth(), grid.GetClientHeight());
  const TRect last = grid.CellRect(7, 39);
  const TColor background = ColorToRGB(grid.GetColor());
  // Right of the last column and below the last row only the grid's colour shows.
  EXPECT_FALSE(HasInk(client, TRect{last.Right + 1, 0, client.width(), client.height()}, background));
  EXPECT_FALSE(HasInk(client, TRect{0, last.Bottom + 1, client.width(), client.height()}, background));
  EXPECT_LT(last.Right + 1, client.width());
  EXPECT_LT(last.Bottom + 1, client.height());
}

// Texts of a cell's absolute column and row, so that a cell painted in the wrong place shows.
Variant PlaceText(int Col, int Row) {
  return Variant(AnsiString("c") + std::to_string(Col) + "r" + std::to_string(Row));
}

// Hidden lines take no room: a grid with every other row and one column hidden, scrolled down,
// paints what a grid that only ever held its visible lines paints at the same place, every time
// the view moves and lines are hidden and shown between paints.
TEST(TabrixPaint, AGridWithHiddenLinesPaintsItsVisibleLinesAlone) {
  constexpr int kCols = 6;
  constexpr int kRows = 81;
  TTabrix hiding(nullptr);
  hiding.SetColCount(kCols);
  hiding.SetRowCount(kRows);
  for (int col = 1; col < kCols; ++col) {
    for (int row = 1; row < kRows; ++row) hiding.GetCells(col, row)->SetValue(PlaceText(col, row));
  }
  for (int row = kRows - 1; row >= 2; row -= 2) ASSERT_TRUE(hiding.HideRow(row));
  ASSERT_TRUE(hiding.HideColumn(2));
  hiding.SetBounds(0, 0, 400, 300);
  const auto plainLike = [&] {
    auto plain = std::make_unique<TTabrix>(nullptr);
    plain->SetColCount(hiding.GetColCount());
    plain->SetRowCount(hiding.GetRowCount());
    for (int col = 1; col < hiding.GetColCount(); ++col) {
      for (int row = 1; row < hiding.GetRowCount(); ++row) {
        plain->GetCells(col, row)->SetValue(PlaceText(hiding.ColumnAbsoluteNumber(col), hiding.RowAbsoluteNumber(row)));
      }
    }
    plain->SetBounds(0, 0, 400, 300);
    plain->SetTopRow(hiding.GetTopRow());
    return plain;
  };
  for (int top : {1, 12, 25}) {
    hiding.SetTopRow(top);
    EXPECT_TRUE(Render(hiding) == Render(*plainLike())) << "top row " << top;
    // A row shown and hidden again between paints moves every line after it and back.
    ASSERT_GE(hiding.ShowHiddenRow(3), 0);
    EXPECT_TRUE(Render(hiding) == Render(*plainLike())) << "a row shown, top row " << top;
    ASSERT_TRUE(hiding.HideRow(hiding.RowVisibleNumber(8)));
  }
}

using TGridChange = std::function<void(TTabrix&)>;

std::unique_ptr<TTabrix> MakeScrolledTextGrid() {
  auto grid = std::make_unique<TTabrix>(nullptr);
  grid->SetColCount(6);
  grid->SetRowCount(60);
  for (int row = 1; row < 60; ++row) grid->GetCells(2, row)->SetValue(Variant(row * 1001));
  grid->SetBounds(0, 0, 400, 300);
  return grid;
}

// A grid painted before each change shows the change, and shows after it what a grid made with
// the changes so far shows on its first paint: nothing of a paint before, neither a font, a text
// nor the bars.
TEST(TabrixPaint, ARepaintAfterAChangeShowsWhatAFreshGridShows) {
  const std::pair<const char*, TGridChange> changes[] = {
      {"a bold cell", [](TTabrix& g) { g.GetCells(2, 3)->GetFont()->SetStyle(TFontStyles{fsBold}); }},
      {"a larger font", [](TTabrix& g) { g.GetCells(2, 4)->GetFont()->SetSize(14); }},
      {"a coloured font", [](TTabrix& g) { g.GetCells(2, 5)->GetFont()->SetColor(clRed); }},
      {"a new value", [](TTabrix& g) { g.GetCells(2, 3)->SetValue(Variant(AnsiString("Kim Lund"))); }},
      {"the view further down", [](TTabrix& g) { g.SetTopRow(20); }},
      {"the view further down again", [](TTabrix& g) { g.SetTopRow(30); }},
      {"fewer rows", [](TTabrix& g) { g.SetRowCount(55); }},
  };
  std::unique_ptr<TTabrix> kept = MakeScrolledTextGrid();
  QImage keptWindow;
  Render(*kept, &keptWindow);
  std::vector<TGridChange> applied;
  for (const auto& [what, change] : changes) {
    change(*kept);
    applied.push_back(change);
    std::unique_ptr<TTabrix> fresh = MakeScrolledTextGrid();
    for (const TGridChange& c : applied) c(*fresh);
    QImage freshWindow;
    Render(*fresh, &freshWindow);
    const QImage before = keptWindow;
    Render(*kept, &keptWindow);
    EXPECT_FALSE(keptWindow == before) << what << " does not show";
    EXPECT_TRUE(keptWindow == freshWindow) << what;
  }
}

}  // namespace
