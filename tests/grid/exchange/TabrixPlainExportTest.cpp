/*
 * Checks the plain exports of a grid. It covers the export tag, which trims its text and keeps
 * "TabrixTag" when given a blank one. It also checks the tab-separated text of visible cells and a
 * bitmap sized to the whole grid.
 */
#include <gtest/gtest.h>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"

TEST(TabrixExportTag, BlankTextsKeepTheTag) {
  TTabrix grid(nullptr);
  grid.SetExportTag("  ");
  EXPECT_EQ(grid.GetExportTag(), "TabrixTag");
  grid.SetExportTag("");
  EXPECT_EQ(grid.GetExportTag(), "TabrixTag");
  grid.SetExportTag(" X ");
  EXPECT_EQ(grid.GetExportTag(), "X");
}

TEST(TabrixSaveToStrings, TabSeparatedVisibleCells) {
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(3);
  grid.GetCells(1, 1)->SetValue(Variant(u"a"));
  grid.GetCells(2, 2)->SetValue(Variant(5));
  TStringList lines;
  // The list is filled beforehand to show that SaveToStrings replaces its contents rather than
  // appending to them.
  lines.Add("old");
  ASSERT_TRUE(grid.SaveToStrings(&lines));
  // Each of the 3 rows gives 3 cells joined by tabs and ended by CRLF; "a" is in row 1, column 1,
  // and 5 is in row 2, column 2.
  EXPECT_EQ(lines.GetText(), "\t\t\r\n\ta\t\r\n\t\t5\r\n");
  grid.HideColumn(1);
  ASSERT_TRUE(grid.SaveToStrings(&lines));
  // Once column 1 is hidden, each row has two cells and "a" disappears.
  EXPECT_EQ(lines.GetText(), "\t\r\n\t\r\n\t5\r\n");
  EXPECT_FALSE(grid.SaveToStrings(nullptr));
}

TEST(TabrixSaveToBitmap, SizedToTheGridAndGridRestored) {
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(4);
  grid.SetBounds(0, 0, 100, 60);
  TBitmap bitmap;
  ASSERT_TRUE(grid.SaveToBitmap(&bitmap));
  // The bitmap takes the grid's full extent plus 2, not the 100 by 60 bounds, which are the same
  // again afterwards.
  EXPECT_EQ(bitmap.GetWidth(), grid.GetTotalWidth() + 2);
  EXPECT_EQ(bitmap.GetHeight(), grid.GetTotalHeight() + 2);
  EXPECT_EQ(grid.GetWidth(), 100);
  EXPECT_EQ(grid.GetHeight(), 60);
  grid.SetVisible(false);
  EXPECT_FALSE(grid.SaveToBitmap(&bitmap));
}
