/*
 * Tests the spreadsheet switches of TTabrix: headings, spreadsheet mode, style, options and hiding
 * the selection. Each switch is checked for what it changes right away, such as fixed rows and
 * columns, formula text, recalculation, selection colour and repainted regions. Several tests also
 * wrap the setter in BeginLoading and Loaded, where the value is only stored and none of those
 * changes follow, even after Loaded. Repaints are measured with TRepaintProbe, and colours are
 * read from a rendered client image.
 */
#include <gtest/gtest.h>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "tests/grid/core/GridScreen.h"

namespace {

// Starting with no fixed cells, switching headings on creates exactly one fixed row and one fixed
// column, and the sort column moves from 0 to 1.
TEST(TabrixSpreadsheetHeaders, SwitchingOnMakesHeadingRowAndColumnFixed) {
  TTabrix grid(nullptr);
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  EXPECT_EQ(grid.GetSortColumn(), 0);
  grid.SetSpreadsheetHeaders(true);
  EXPECT_EQ(grid.GetSpreadsheetHeaders(), 1);
  EXPECT_EQ(grid.GetFixedCols(), 1);
  EXPECT_EQ(grid.GetFixedRows(), 1);
  EXPECT_EQ(grid.GetSortColumn(), 1);  // the heading column is never the sort column

  // A grid that already has three fixed rows keeps three, so the switch leaves an existing band as
  // it is.
  TTabrix fixedAlready(nullptr);
  fixedAlready.SetFixedRows(3);
  fixedAlready.SetRowCount(6);
  fixedAlready.SetSpreadsheetHeaders(true);
  EXPECT_EQ(fixedAlready.GetFixedRows(), 3);
}

TEST(TabrixSpreadsheetHeaders, FormulasKeepNamingTheSameCells) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(3, 3);
  // The formula is written at cell (3, 3) before headings exist. Switching on renames every
  // reference one letter and one number back so it names the same cell: B2 becomes A1 and $C$3
  // becomes $B$2. Switching off restores the text.
  cell->WriteFFormula(u"B2+C3*$C$3");
  grid.SetSpreadsheetHeaders(true);
  EXPECT_EQ(cell->ReadFFormula(), u"A1+B2*$B$2");
  grid.SetSpreadsheetHeaders(false);
  EXPECT_EQ(cell->ReadFFormula(), u"B2+C3*$C$3");

  // Removing the fixed columns switches the headings off through the same setter.
  grid.SetSpreadsheetHeaders(true);
  grid.SetFixedCols(0);
  EXPECT_EQ(grid.GetSpreadsheetHeaders(), 0);
  EXPECT_EQ(cell->ReadFFormula(), u"B2+C3*$C$3");

  grid.SetSpreadsheetHeaders(true);
  // Clearing the fixed rows has the same effect as clearing the fixed columns.
  grid.SetFixedRows(0);
  EXPECT_EQ(grid.GetSpreadsheetHeaders(), 0);
  EXPECT_EQ(cell->ReadFFormula(), u"B2+C3*$C$3");
}

TEST(TabrixSpreadsheetHeaders, DeletingTheLastFixedColumnSwitchesThemOff) {
  TTabrix grid(nullptr);
  grid.SetSpreadsheetHeaders(true);
  TTabrixCell* cell = grid.GetCells(3, 3);
  cell->WriteFFormula(u"C3");
  ASSERT_EQ(grid.GetFixedCols(), 1);
  // Column 0 is the only fixed column, so deleting it leaves no heading column and the switch
  // turns off.
  ASSERT_TRUE(grid.DeleteColumn(0));
  EXPECT_EQ(grid.GetSpreadsheetHeaders(), 0);
}

TEST(TabrixSpreadsheetHeaders, LoadingOnlyStores) {
  TTabrix grid(nullptr);
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  grid.GetCells(2, 2)->WriteFFormula(u"B2");
  // Between BeginLoading and Loaded only the flag is set: no fixed column is added and B2 is not
  // renamed.
  grid.BeginLoading();
  grid.SetSpreadsheetHeaders(true);
  grid.Loaded();
  EXPECT_EQ(grid.GetSpreadsheetHeaders(), 1);
  EXPECT_EQ(grid.GetFixedCols(), 0);
  EXPECT_EQ(grid.ReadCell(2, 2)->ReadFFormula(), u"B2");
}

TEST(TabrixSpreadsheetEnabled, SwitchingOnRecalculatesExceptWhileLoading) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(1, 1);
  cell->SetFormula(u"2*3");
  // Before spreadsheet mode is on, a formula has no value.
  EXPECT_TRUE(VarIsEmpty(cell->GetValue()));
  int recalculated = 0;
  grid.OnRecalculated = [&](TObject*) { ++recalculated; };
  // Turning the mode on computes 2*3 = 6 and raises OnRecalculated once. Setting true again raises
  // nothing.
  grid.SetSpreadsheetEnabled(true);
  EXPECT_EQ(cell->GetValue().AsDouble(), 6.0);
  EXPECT_EQ(recalculated, 1);
  grid.SetSpreadsheetEnabled(true);
  EXPECT_EQ(recalculated, 1);

  TTabrix loaded(nullptr);
  TTabrixCell* waiting = loaded.GetCells(1, 1);
  waiting->WriteFFormula(u"2*3");
  // While loading, the flag is stored but nothing is computed. The Loaded call closes the loading
  // state.
  loaded.BeginLoading();
  loaded.SetSpreadsheetEnabled(true);
  EXPECT_TRUE(loaded.GetSpreadsheetEnabled());
  EXPECT_TRUE(VarIsEmpty(waiting->GetValue()));
  loaded.Loaded();
}

// Samples 5 pixels in from the cell's top-left corner to read the fill rather than a grid line.
// The result is returned as a TColor.
TColor PixelAt(const QImage& Image, const TRect& Cell) {
  const QRgb rgb = Image.pixel(Cell.Left + 5, Cell.Top + 5);
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Converts TRect edges to Qt's position and size form so it can be compared with a QRegion.
QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

TEST(TabrixSpreadsheetStyle, AStyleBringsItsSelectionColourAndTheDefaultOptions) {
  TTabrix grid(nullptr);
  TRepaintProbe probe(grid);
  ASSERT_TRUE(grid.SetSelection(1, 2, 2, 3));
  grid.SetSpreadsheetOptions(TTabrixSpreadsheetOptions{});
  const QRegion repainted = probe.After([&] { grid.SetSpreadsheetStyle(ssExcelXP); });
  EXPECT_EQ(grid.GetSelectionColor(), RGB(182, 202, 234));
  EXPECT_EQ(grid.GetSpreadsheetOptions(), TTabrixSpreadsheetOptions::FromMask(0x5F));
  EXPECT_TRUE(repainted.contains(QRect(0, 0, grid.GetClientWidth(), grid.GetClientHeight())));
  // A selected cell that is not the current one shows the style's colour.
  EXPECT_EQ(PixelAt(RenderClient(grid), grid.CellRect(2, 3)), RGB(182, 202, 234));
  grid.SetSpreadsheetStyle(ssExcel2000);
  EXPECT_EQ(grid.GetSelectionColor(), RGB(169, 178, 202));
  EXPECT_EQ(PixelAt(RenderClient(grid), grid.CellRect(2, 3)), RGB(169, 178, 202));
  // While loading the style is only stored.
  grid.SetSpreadsheetOptions(TTabrixSpreadsheetOptions{});
  grid.BeginLoading();
  grid.SetSpreadsheetStyle(ssExcelXP);
  grid.Loaded();
  EXPECT_EQ(grid.GetSpreadsheetStyle(), ssExcelXP);
  EXPECT_EQ(grid.GetSelectionColor(), RGB(169, 178, 202));
  EXPECT_TRUE(grid.GetSpreadsheetOptions().Empty());
}

TEST(TabrixSpreadsheetOptions, ChangesRepaintWhatTheyChange) {
  TTabrix grid(nullptr);
  grid.SetRowCount(8);
  grid.SetSpreadsheetHeaders(true);
  TRepaintProbe probe(grid);
  ASSERT_TRUE(grid.SetSelection(1, 1, 2, 2));
  const QRect whole(0, 0, grid.GetClientWidth(), grid.GetClientHeight());
  const TRect below = grid.CellRect(2, 2);
  // The thick selection frame goes: the whole grid repaints and the frame is gone.
  ASSERT_EQ(PixelAt(RenderClient(grid), TRect{below.Left, below.Bottom - 6, below.Right, below.Bottom}), clBlack);
  TTabrixSpreadsheetOptions options = grid.GetSpreadsheetOptions();
  EXPECT_TRUE(probe.After([&] { grid.SetSpreadsheetOptions(options.Exclude(soExcelStyleSelection)); }).contains(whole));
  EXPECT_NE(PixelAt(RenderClient(grid), TRect{below.Left, below.Bottom - 6, below.Right, below.Bottom}), clBlack);
  // The heading look repaints only the heading row and column.
  const QRegion headings = probe.After([&] { grid.SetSpreadsheetOptions(options.Exclude(soExcelStyleHeadings)); });
  EXPECT_TRUE(headings.contains(ToQRect(grid.CellRect(3, 0))));
  EXPECT_TRUE(headings.contains(ToQRect(grid.CellRect(0, 3))));
  // Cell (3, 3) must be on screen, or the check that it is not repainted would prove nothing.
  ASSERT_FALSE(IsRectEmpty(grid.CellRect(3, 3)));
  EXPECT_FALSE(headings.contains(ToQRect(grid.CellRect(3, 3))));
  // Comments: the whole grid while cells exist.
  grid.GetCells(3, 3)->SetHint("note");
  EXPECT_TRUE(probe.After([&] { grid.SetSpreadsheetOptions(options.Exclude(soExcelStyleComments)); }).contains(whole));
  // The same options again repaint nothing.
  EXPECT_TRUE(probe.After([&] { grid.SetSpreadsheetOptions(options); }).isEmpty());
}

TEST(TabrixHideSelection, HidingTheSelectionOfAGridWithoutFocusRepaintsIt) {
  TTabrix grid(nullptr);
  TRepaintProbe probe(grid);
  ASSERT_TRUE(grid.SetSelection(1, 2, 2, 3));
  // The keyboard focus is elsewhere.
  grid.GetHandle()->clearFocus();
  ASSERT_FALSE(grid.Focused());
  const TRect selected = grid.CellRect(2, 3);
  // Before hiding, an unfocused grid still paints its selection colour.
  ASSERT_EQ(PixelAt(RenderClient(grid), selected), ColorToRGB(grid.GetSelectionColor()));
  // Hiding repaints the selected cell, which then shows the grid colour. Hiding again changes
  // nothing and repaints nothing.
  const QRegion repainted = probe.After([&] { grid.SetHideSelection(true); });
  EXPECT_TRUE(repainted.contains(ToQRect(selected)));
  EXPECT_EQ(PixelAt(RenderClient(grid), selected), ColorToRGB(grid.GetColor()));
  EXPECT_TRUE(probe.After([&] { grid.SetHideSelection(true); }).isEmpty());
}

}  // namespace
