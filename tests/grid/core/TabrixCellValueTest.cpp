/*
 * Checks how a grid cell's value, formula and format setters decide whether to store anything,
 * fire events and recalculate. A fixture owns a grid with no parent and counts the value-set,
 * formula-set and recalculation events its handlers receive, so each test reads side effects from
 * those counters. Cells come from GetCells and are driven through SetValue, SetFormula,
 * WriteFFormula and SetFormat. Grid modes such as spreadsheet mode, disabled controls and loading
 * change which of those effects happen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"

namespace {

// The handlers capture this and bump plain int counters, so each test checks how many events a
// call caused by comparing counts before and after it.
struct TValueFixture {
  TTabrix Grid{nullptr};
  int ValueSets = 0;
  int FormulaSets = 0;
  int Recalculations = 0;
  TValueFixture() {
    Grid.OnCellValueSet = [this](TObject*, TTabrixCell*) { ++ValueSets; };
    Grid.OnCellFormulaSet = [this](TObject*, TTabrixCell*) { ++FormulaSets; };
    Grid.OnRecalculateCell = [this](TObject*, int, int, bool&, Variant&) { ++Recalculations; };
  }
};

// An empty string counts as no value. Setting it on an empty cell fires nothing, while an empty
// AnsiString over "abc" clears the cell and fires, so the count goes 0, 1, 2 and the cell ends as
// varEmpty.
TEST(TabrixCellValue, EmptyStringsBecomeUnassigned) {
  TValueFixture f;
  TTabrixCell* cell = f.Grid.GetCells(1, 1);
  cell->SetValue(Variant(u""));
  EXPECT_EQ(f.ValueSets, 0);
  cell->SetValue(Variant("abc"));
  EXPECT_EQ(f.ValueSets, 1);
  cell->SetValue(Variant(AnsiString()));
  EXPECT_EQ(f.ValueSets, 2);
  EXPECT_EQ(cell->GetValue().Type(), varEmpty);
}

// Repeating 5 fires nothing. The same 5 written over the formula "=2+3" is still a change: it
// removes the formula, and with it the cell's properties object.
TEST(TabrixCellValue, SameValueOnlyMattersWhenItReplacesAFormula) {
  TValueFixture f;
  TTabrixCell* cell = f.Grid.GetCells(1, 1);
  cell->SetValue(Variant(5));
  cell->SetValue(Variant(5));
  EXPECT_EQ(f.ValueSets, 1);

  cell->WriteFFormula(u"=2+3");
  cell->SetValue(Variant(5));
  EXPECT_EQ(f.ValueSets, 2);
  EXPECT_EQ(cell->ReadFFormula(), u"");
  EXPECT_EQ(cell->GetProperties(), nullptr);
}

// 5.0 followed by 5 fires twice, so a double and an integer of equal size are different values and
// the integer type is stored. NaN set twice also fires twice, taking the count from 2 to 4.
TEST(TabrixCellValue, TypeClassesDecideSameness) {
  TValueFixture f;
  TTabrixCell* cell = f.Grid.GetCells(1, 1);
  cell->SetValue(Variant(5.0));
  cell->SetValue(Variant(5));
  EXPECT_EQ(f.ValueSets, 2);
  EXPECT_EQ(cell->GetValue().Type(), varInteger);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  cell->SetValue(Variant(nan));
  cell->SetValue(Variant(nan));
  EXPECT_EQ(f.ValueSets, 4);
  EXPECT_TRUE(std::isnan(cell->GetValue().RawDouble()));
}

TEST(TabrixCellValue, SuppressedRedrawStillReportsAndRecalculates) {
  TValueFixture f;
  f.Grid.SetSpreadsheetEnabled(true);
  f.Grid.GetCells(2, 2)->WriteFFormula(u"=1");
  // The counter is reset after the formula is written to (2,2), so only the recalculation caused
  // by setting (1,1) is counted.
  f.Recalculations = 0;
  // DisableControls only holds back drawing here: the value event and the recalculation still
  // happen once each.
  f.Grid.DisableControls();
  f.Grid.GetCells(1, 1)->SetValue(Variant(7));
  EXPECT_EQ(f.ValueSets, 1);
  EXPECT_EQ(f.Recalculations, 1);
  f.Grid.EnableControls();
}

// While the grid is loading, setters store exactly what they are given. The empty string stays a
// varOleStr, the value does not clear the formula, SetFormula keeps its spaces and case, and no
// events fire before Loaded.
TEST(TabrixCellValue, LoadingOnlyStores) {
  TValueFixture f;
  f.Grid.BeginLoading();
  TTabrixCell* cell = f.Grid.GetCells(1, 1);
  cell->WriteFFormula(u"=1");
  cell->SetValue(Variant(u""));
  EXPECT_EQ(cell->GetValue().Type(), varOleStr);  // stored as given
  EXPECT_EQ(cell->ReadFFormula(), u"=1");
  cell->SetFormula(u"  =a1 ");
  EXPECT_EQ(cell->ReadFFormula(), u"  =a1 ");
  EXPECT_EQ(f.ValueSets + f.FormulaSets, 0);
  f.Grid.Loaded();
}

TEST(TabrixCellValue, FormulasAreTrimmedAndUpperCasedOutsideQuotes) {
  TValueFixture f;
  TTabrixCell* cell = f.Grid.GetCells(1, 1);
  cell->SetValue(Variant(4));
  // Surrounding blanks, the tab and the trailing CR LF are trimmed, and letters outside quotes are
  // upper-cased while "abc" inside them is kept.
  cell->SetFormula(u" \t=sum(a1:b2)&\"abc\"\r\n");
  EXPECT_EQ(cell->ReadFFormula(), u"=SUM(A1:B2)&\"abc\"");
  EXPECT_EQ(f.FormulaSets, 1);
  // Spreadsheet mode is off: the formula waits and the cell stays empty.
  EXPECT_EQ(cell->GetValue().Type(), varEmpty);
  // Setting the already normalized formula again is no change and fires nothing. An empty formula
  // does fire, and it drops the properties object.
  cell->SetFormula(u"=SUM(A1:B2)&\"abc\"");
  EXPECT_EQ(f.FormulaSets, 1);
  cell->SetFormula(u"");
  EXPECT_EQ(f.FormulaSets, 2);
  EXPECT_EQ(cell->GetProperties(), nullptr);
}

TEST(TabrixCellValue, FormulaIsEvaluatedInSpreadsheetMode) {
  TValueFixture f;
  // With the recalculation handler removed, the grid's own evaluator computes "1+2", written
  // without a leading =, to 3, shown as "3".
  f.Grid.OnRecalculateCell = nullptr;
  f.Grid.SetSpreadsheetEnabled(true);
  TTabrixCell* cell = f.Grid.GetCells(1, 1);
  cell->SetFormula(u"1+2");
  EXPECT_EQ(cell->GetValue().AsDouble(), 3.0);
  EXPECT_EQ(cell->GetPlainText(), u"3");
  cell->SetFormula(u"");
  EXPECT_EQ(cell->GetValue().Type(), varEmpty);
}

TEST(TabrixCellValue, FormatSetterStoresOnlyADifferentFormat) {
  TValueFixture f;
  TTabrixCell* cell = f.Grid.GetCells(1, 1);
  // An empty format on a fresh cell creates no properties object.
  cell->SetFormat(u"");
  EXPECT_EQ(cell->GetProperties(), nullptr);
  cell->SetFormat(u"0.00");
  EXPECT_EQ(cell->ReadFFormat(), u"0.00");
}

}  // namespace
