#include <gtest/gtest.h>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"

namespace {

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

  TTabrix fixedAlready(nullptr);
  fixedAlready.SetFixedRows(3);
  fixedAlready.SetRowCount(6);
  fixedAlready.SetSpreadsheetHeaders(true);
  EXPECT_EQ(fixedAlready.GetFixedRows(), 3);
}

TEST(TabrixSpreadsheetHeaders, FormulasKeepNamingTheSameCells) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(3, 3);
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
  ASSERT_TRUE(grid.DeleteColumn(0));
  EXPECT_EQ(grid.GetSpreadsheetHeaders(), 0);
}

TEST(TabrixSpreadsheetHeaders, LoadingOnlyStores) {
  TTabrix grid(nullptr);
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  grid.GetCells(2, 2)->WriteFFormula(u"B2");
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
  EXPECT_TRUE(VarIsEmpty(cell->GetValue()));
  int recalculated = 0;
  grid.OnRecalculated = [&](TObject*) { ++recalculated; };
  grid.SetSpreadsheetEnabled(true);
  EXPECT_EQ(cell->GetValue().AsDouble(), 6.0);
  EXPECT_EQ(recalculated, 1);
  grid.SetSpreadsheetEnabled(true);
  EXPECT_EQ(recalculated, 1);

  TTabrix loaded(nullptr);
  TTabrixCell* waiting = loaded.GetCells(1, 1);
  waiting->WriteFFormula(u"2*3");
  loaded.BeginLoading();
  loaded.SetSpreadsheetEnabled(true);
  EXPECT_TRUE(loaded.GetSpreadsheetEnabled());
  EXPECT_TRUE(VarIsEmpty(waiting->GetValue()));
  loaded.Loaded();
}

}  // namespace
