/*
 * Tests how TTabrix resolves options that exclude each other, and how grid-wide appearance
 * settings reach columns and cells. The settings covered are colour, font, fixed, selection and
 * button colours, and word wrap. Each test builds a grid without an owner and gives some columns
 * or cells settings of their own. It then changes the grid-level setting and checks which own
 * settings are cleared, overwritten or kept. Fixed rows are expected to keep their own colours
 * while scrolling cells follow the grid. The last test checks that settings alone never make a
 * cell, row or column non-empty.
 */
#include <gtest/gtest.h>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/graphics/Font.h"

namespace {

TEST(TabrixOptionSet, OptionsThatExcludeEachOther) {
  TTabrix grid(nullptr);
  // Both options are added in one call, but only row select survives: editing and
  // always-show-editor are expected to be dropped.
  grid.SetOptions(grid.GetOptions() + TTabrixOptions{tbxoRowSelect, tbxoAlwaysShowEditor});
  EXPECT_TRUE(grid.GetOptions().Contains(tbxoRowSelect));
  EXPECT_FALSE(grid.GetOptions().Contains(tbxoEditing));
  EXPECT_FALSE(grid.GetOptions().Contains(tbxoAlwaysShowEditor));

  TTabrix moving(nullptr);
  moving.SetOptions(moving.GetOptions() + TTabrixOptions{tbxoColMoving});
  EXPECT_TRUE(moving.GetOptions().Contains(tbxoColMoving));
  // The option added later wins, so column moving is expected to be removed once fixed-row
  // selection is added.
  moving.SetOptions(moving.GetOptions() + TTabrixOptions{tbxoSelectFixedRows});
  EXPECT_TRUE(moving.GetOptions().Contains(tbxoSelectFixedRows));
  EXPECT_FALSE(moving.GetOptions().Contains(tbxoColMoving));
}

TEST(TabrixAppearance, GridColourKeepsLinesVisibleAndReachesScrollingCells) {
  TTabrix grid(nullptr);
  grid.GetCols(2)->SetColor(clYellow);
  grid.GetCells(3, 2)->SetColor(clAqua);
  grid.GetCells(3, 0)->SetColor(clAqua);  // a fixed row keeps its own colour
  // Making the grid colour equal to the line colour is expected to move the line colour to
  // 0x808080. A grid colour of 0x808080 then moves it to 0xC0C0C0, and white leaves it there.
  grid.SetColor(grid.GetGridLineColor());
  EXPECT_EQ(grid.GetGridLineColor(), 0x808080);
  // The column's own colour is cleared, and the scrolling cell (3, 2) is expected to take the grid
  // colour.
  EXPECT_FALSE(grid.GetCols(2)->IsColorStored());
  EXPECT_EQ(grid.GetCells(3, 2)->GetColor(), grid.GetColor());
  EXPECT_EQ(grid.GetCells(3, 0)->GetColor(), clAqua);
  grid.SetColor(0x808080);
  EXPECT_EQ(grid.GetGridLineColor(), 0xC0C0C0);
  grid.SetColor(clWhite);
  EXPECT_EQ(grid.GetGridLineColor(), 0xC0C0C0);
}

TEST(TabrixAppearance, OneFontAttributeIsHandedOnAndSeveralResetEverything) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(2, 2);
  cell->GetFont()->SetName("Courier New");
  TTabrixCell* readOnly = grid.GetCells(3, 3);
  readOnly->GetFont();  // read, never changed
  TTabrixColumn* column = grid.GetCols(1);
  column->GetFont()->SetStyle(TFontStyles{fsItalic});
  TTabrixCell* inColumn = grid.GetCells(1, 2);
  inColumn->GetFont()->SetName("Courier New");

  // Changing only the size is expected to reach every own font that was written to, while each
  // keeps its own name or style.
  grid.GetFont()->SetSize(14);
  ASSERT_NE(cell->ReadFFont(), nullptr);
  EXPECT_EQ(cell->ReadFFont()->GetSize(), 14);
  EXPECT_EQ(cell->ReadFFont()->GetName(), "Courier New");
  // A font that was only read is expected to give the cell no font of its own.
  EXPECT_EQ(readOnly->ReadFFont(), nullptr);
  EXPECT_EQ(column->CalcFont()->GetSize(), 14);
  EXPECT_TRUE(column->CalcFont()->GetStyle().Contains(fsItalic));
  // The column passes the change on to its own cells.
  EXPECT_EQ(inColumn->ReadFFont()->GetSize(), 14);
  EXPECT_EQ(inColumn->ReadFFont()->GetName(), "Courier New");
  // The default row height follows the font: "A" plus margins plus the grid line.
  EXPECT_EQ(grid.GetDefaultRowHeight(),
            grid.TextHeightOfA() + grid.DisplayShiftTop() + grid.DisplayShiftBottom() + grid.GetGridLineWidth());

  TFont other;
  other.Assign(grid.GetFont());
  other.SetName("Liberation Serif");
  other.SetSize(9);
  // Assign changes name and size at once, so every own font is expected to be dropped and the
  // column falls back to the grid's font object itself.
  grid.GetFont()->Assign(&other);
  EXPECT_EQ(cell->ReadFFont(), nullptr);
  EXPECT_EQ(inColumn->ReadFFont(), nullptr);
  EXPECT_EQ(column->ReadOwnFont(false), nullptr);
  EXPECT_EQ(column->CalcFont(), grid.GetFont());
}

TEST(TabrixAppearance, FontColourReachesOwnFontsQuietly) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(2, 2);
  cell->GetFont()->SetSize(20);
  TTabrixColumn* column = grid.GetCols(3);
  column->GetFont()->SetSize(16);
  // The colour is expected to reach own fonts without touching their sizes (20 and 16 stay).
  grid.GetFont()->SetColor(clRed);
  EXPECT_EQ(cell->ReadFFont()->GetColor(), clRed);
  EXPECT_EQ(cell->ReadFFont()->GetSize(), 20);
  EXPECT_EQ(column->CalcFont()->GetColor(), clRed);
  // The column compares its next change with the coloured font: a size change stays a size change.
  TTabrixCell* inColumn = grid.GetCells(3, 2);
  inColumn->GetFont()->SetName("Courier New");
  // After the colour change, resizing the column's font is expected to reach the cell in that
  // column as a size change: 18, still red.
  column->GetFont()->SetSize(18);
  EXPECT_EQ(inColumn->ReadFFont()->GetSize(), 18);
  EXPECT_EQ(inColumn->ReadFFont()->GetColor(), clRed);
}

TEST(TabrixAppearance, FixedSelectionAndButtonColoursReset) {
  TTabrix grid(nullptr);
  TTabrixColumn* fixedColumn = grid.GetCols(0);
  fixedColumn->SetColor(clYellow);
  TTabrixColumn* column = grid.GetCols(2);
  column->SetFixedRowsColor(clYellow);
  grid.GetCells(2, 0)->SetColor(clAqua);
  grid.GetCells(2, 2)->SetColor(clAqua);
  // Column 0's own colour and column 2's fixed-rows colour are expected to be cleared. The fixed
  // cell (2, 0) takes black, while the scrolling cell (2, 2) keeps aqua.
  grid.SetFixedColor(clBlack);
  EXPECT_EQ(grid.GetFixedColor(), clBlack);
  EXPECT_EQ(grid.GetFixedGridLineColor(), 0x808080);  // black lines on black would vanish
  EXPECT_EQ(grid.GetSortIndicatorColor(), clBlack);
  EXPECT_FALSE(fixedColumn->IsColorStored());
  EXPECT_FALSE(column->IsFixedRowsColorStored());
  EXPECT_EQ(grid.GetCells(2, 0)->GetColor(), clBlack);
  EXPECT_EQ(grid.GetCells(2, 2)->GetColor(), clAqua);
  // A fixed colour of 0x808080 is expected to give a fixed line colour of 0.
  grid.SetFixedColor(0x808080);
  EXPECT_EQ(grid.GetFixedGridLineColor(), 0);

  TTabrixCell* cell = grid.GetCells(3, 3);
  cell->SetSelectedColor(clLime);
  cell->SetSelectedFontColor(clLime);
  // The selection colour is expected to overwrite only the cell's selected colour; its selected
  // font colour changes only when the font colour is set.
  grid.SetSelectionColor(clNavy);
  EXPECT_EQ(cell->GetSelectedColor(), clNavy);
  EXPECT_EQ(cell->GetSelectedFontColor(), clLime);
  grid.SetSelectionFontColor(clWhite);
  EXPECT_EQ(cell->GetSelectedFontColor(), clWhite);

  column->SetButtonColor(clLime);
  cell->SetButtonColor(clLime);
  // The column's own button colour is expected to be cleared and the cell's to be overwritten.
  grid.SetButtonColor(clSilver);
  EXPECT_EQ(grid.GetButtonColor(), clSilver);
  EXPECT_FALSE(column->IsButtonColorStored());
  EXPECT_EQ(cell->GetButtonColor(), clSilver);
}

TEST(TabrixAppearance, WordWrapReachesEveryColumnAndCellAndRefitsRows) {
  TTabrix grid(nullptr);
  TTabrixColumn* column = grid.GetCols(1);
  column->SetFixedRowsWordWrap(false);
  TTabrixCell* cell = grid.GetCells(2, 2);
  // Row 2 grows past the default height without an explicit fit, so the long text is expected to
  // wrap in the default column width.
  cell->SetValue(Variant(u"many words that will never fit into one narrow column at all"));
  const int wrapped = grid.GetRowHeights(2);
  ASSERT_GT(wrapped, grid.GetDefaultRowHeight());
  // Turning wrap off is expected to reach the column's cells and fixed rows, clear the cell's
  // stored wrap, and refit row 2 lower.
  grid.SetWordWrap(false);
  EXPECT_FALSE(column->GetWordWrap());
  EXPECT_FALSE(column->GetFixedRowsWordWrap());
  EXPECT_FALSE(cell->IsWordWrapStored());
  EXPECT_FALSE(cell->GetWordWrap());
  EXPECT_LT(grid.GetRowHeights(2), wrapped);
  // Turning wrap back on restores the same height and also turns column 1's fixed-rows wrap on,
  // although it was set false before.
  grid.SetWordWrap(true);
  EXPECT_EQ(grid.GetRowHeights(2), wrapped);
  EXPECT_TRUE(column->GetFixedRowsWordWrap());
}

TEST(TabrixAppearance, EmptinessOfCellsRowsAndColumns) {
  TTabrix grid(nullptr);
  EXPECT_TRUE(grid.CellIsEmpty(2, 2));
  grid.GetCells(2, 2)->SetColor(clRed);  // settings alone are not content
  EXPECT_TRUE(grid.CellIsEmpty(2, 2));
  EXPECT_TRUE(grid.RowIsEmpty(2));
  grid.GetCells(2, 2)->SetValue(Variant(u"x"));
  EXPECT_FALSE(grid.CellIsEmpty(2, 2));
  EXPECT_FALSE(grid.RowIsEmpty(2));
  // Column 2 holds the value; column 3 and row 3 hold nothing.
  EXPECT_FALSE(grid.ColumnIsEmpty(2));
  EXPECT_TRUE(grid.ColumnIsEmpty(3));
  EXPECT_TRUE(grid.RowIsEmpty(3));
}

}  // namespace
