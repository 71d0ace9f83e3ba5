#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FormulaFormSupport.h"
#include "FormulaTestSupport.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/controls/Control.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/Random.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {

class TabrixRecalculation : public ::testing::Test {
 protected:
  TabrixRecalculation() : grid(nullptr) { PrepareSpreadsheet(grid); }
  TTabrixCell* Cell(const WideString& Name) { return grid.CellByName(Name); }
  void SetFormula(const WideString& Name, const WideString& Formula) { Cell(Name)->SetFormula(Formula); }
  Variant Value(const WideString& Name) { return Cell(Name)->GetValue(); }
  std::string Text(const WideString& Name) { return VarToStr(Value(Name)); }
  TTabrix grid;
};

TEST_F(TabrixRecalculation, FormulaSetThroughTheCell) {
  Cell(u"A1")->SetValue(Variant(4));
  SetFormula(u"B1", u"a1 * 2.5");
  EXPECT_EQ(Value(u"B1").AsDouble(), 10);
  EXPECT_FALSE(Cell(u"B1")->ReadFError());
  // Changing the referenced value recalculates.
  Cell(u"A1")->SetValue(Variant(2));
  EXPECT_EQ(Value(u"B1").AsDouble(), 5);
  // Every flag is clear once a pass is over.
  EXPECT_FALSE(Cell(u"B1")->ReadFCalculated());
}

TEST_F(TabrixRecalculation, FailuresAndErrorValues) {
  SetFormula(u"C1", u"1+");
  SetFormula(u"A1", u"C1");
  SetFormula(u"E1", u"C1");
  SetFormula(u"D1", u"1/0");
  grid.Recalculate(nullptr);
  EXPECT_TRUE(Cell(u"C1")->ReadFError());
  EXPECT_EQ(Text(u"C1"), "Operand expected");
  // A1 comes before C1 and evaluates it on demand; E1 comes after it has failed.
  EXPECT_EQ(Text(u"A1"), "Operand expected");
  EXPECT_EQ(Text(u"E1"), "Reference to error");
  EXPECT_TRUE(IsErrorValue(Value(u"D1"), kErrorDiv0));
  EXPECT_FALSE(Cell(u"D1")->ReadFError());
  // Once the failure is mended, the next pass clears every Error flag.
  SetFormula(u"C1", u"1+1");
  EXPECT_EQ(Value(u"A1").AsDouble(), 2);
  EXPECT_EQ(Value(u"E1").AsDouble(), 2);
  EXPECT_FALSE(Cell(u"E1")->ReadFError());
}

TEST_F(TabrixRecalculation, EveryCycleIsCaught) {
  SetFormula(u"A1", u"A1+1");
  EXPECT_EQ(Text(u"A1"), "Cyclic reference");
  SetFormula(u"A2", u"B2");
  SetFormula(u"B2", u"A2");
  EXPECT_EQ(Text(u"A2"), "Cyclic reference");
  EXPECT_TRUE(Cell(u"B2")->ReadFError());
  // A cycle that does not pass through the cell where evaluation began.
  SetFormula(u"B3", u"C3");
  SetFormula(u"C3", u"B3");
  SetFormula(u"A3", u"B3");
  EXPECT_EQ(Text(u"A3"), "Cyclic reference");
  EXPECT_TRUE(Cell(u"B3")->ReadFError());
  EXPECT_TRUE(Cell(u"C3")->ReadFError());
  // A range that covers the formula's own cell.
  SetFormula(u"D4", u"-D1:D5");
  EXPECT_EQ(Text(u"D4"), "Cyclic reference");
}

TEST_F(TabrixRecalculation, LongChainsOfForwardReferencesEvaluate) {
  constexpr int kChain = 10000;
  grid.SetRowCount(kChain);
  // B1 = B2+1, B2 = B3+1, ..., B10000 = 1: the first cell needs the whole chain below it.
  for (int row = 0; row < kChain - 1; ++row) {
    grid.GetAbsoluteCells(1, row)->WriteFFormula(u"B" + AnsiToWide(std::to_string(row + 2)) + u"+1");
  }
  grid.GetAbsoluteCells(1, kChain - 1)->WriteFFormula(u"1");
  // Evaluated on its own, as a formula set from code is.
  EXPECT_TRUE(grid.AnalyzeExpression(Cell(u"B1"), nullptr));
  EXPECT_EQ(Value(u"B1").AsDouble(), kChain);
  grid.Recalculate(nullptr);
  for (int row = 0; row < kChain; ++row) {
    const TTabrixCell* cell = grid.ReadAbsoluteCell(1, row);
    ASSERT_FALSE(cell->ReadFError()) << row << ": " << VarToStr(cell->GetValue());
    ASSERT_EQ(cell->GetValue().AsDouble(), kChain - row) << row;
  }
  // A cycle closed at the end of the chain is still caught.
  grid.GetAbsoluteCells(1, kChain - 1)->WriteFFormula(u"B1");
  grid.Recalculate(nullptr);
  for (const char16_t* name : {u"B1", u"B5000", u"B10000"}) EXPECT_TRUE(Cell(name)->ReadFError()) << Text(name);
}

TEST_F(TabrixRecalculation, DeepNestingWithinOneFormulaFailsWithAMessage) {
  WideString deep(1000, u'(');
  deep += u"1" + WideString(1000, u')');
  SetFormula(u"B1", deep);
  EXPECT_EQ(Text(u"B1"), "Formula nested too deeply");
  SetFormula(u"B2", u"(((((1)))))+1");
  EXPECT_EQ(Value(u"B2").AsDouble(), 2);
  WideString minus(1000, u'-');
  SetFormula(u"B3", minus + u"1");
  EXPECT_EQ(Text(u"B3"), "Formula nested too deeply");
  // A sum of one range nests as deep as any other call: 198 parentheses around it fit, 199 do not.
  for (const char16_t* sum : {u"SUM(A1:A2)", u"SUM(A1:A2,0)"}) {
    SetFormula(u"B4", WideString(198, u'(') + sum + WideString(198, u')'));
    EXPECT_FALSE(Cell(u"B4")->ReadFError()) << Text(u"B4");
    SetFormula(u"B4", WideString(199, u'(') + sum + WideString(199, u')'));
    EXPECT_EQ(Text(u"B4"), "Formula nested too deeply");
  }
}

TEST_F(TabrixRecalculation, ValuesSetFromCodeClearAFailure) {
  // The formula is removed first, then a value set.
  SetFormula(u"A1", u"1+");
  ASSERT_TRUE(Cell(u"A1")->ReadFError());
  Cell(u"A1")->SetFormula(u"");
  EXPECT_FALSE(Cell(u"A1")->ReadFError());
  Cell(u"A1")->SetValue(Variant(3));
  SetFormula(u"B1", u"A1+1");
  EXPECT_FALSE(Cell(u"B1")->ReadFError());
  EXPECT_EQ(Value(u"B1").AsDouble(), 4);
  // The value replaces the failed formula at once.
  SetFormula(u"C1", u"1+");
  SetFormula(u"D1", u"C1*2");
  ASSERT_EQ(Text(u"D1"), "Reference to error");
  Cell(u"C1")->SetValue(Variant(5));
  EXPECT_FALSE(Cell(u"C1")->ReadFError());
  EXPECT_EQ(Value(u"D1").AsDouble(), 10);
}

TEST_F(TabrixRecalculation, OnDemandCellsAreEvaluatedOncePerPass) {
  SetFormula(u"A1", u"B1*2");
  SetFormula(u"B1", u"3+4");
  std::map<std::string, int> evaluations;
  grid.OnRecalculateCell = [&](TObject*, int ACol, int ARow, bool&, Variant&) {
    ++evaluations[std::to_string(ACol) + "," + std::to_string(ARow)];
  };
  grid.Recalculate(nullptr);
  EXPECT_EQ(Value(u"A1").AsDouble(), 14);
  EXPECT_EQ(evaluations["0,0"], 1);
  EXPECT_EQ(evaluations["1,0"], 1);
}

TEST_F(TabrixRecalculation, CellsAFormulaNeedsAreEvaluatedOnceEach) {
  grid.SetRowCount(300);
  grid.SetSpreadsheetEnabled(false);
  // A1 comes first and needs every cell of column B, each needing one of column C; B5 also
  // fails, and a range read twice asks for nothing twice.
  SetFormula(u"A1", u"SUM(B1:B300)+B1+SUM(B1:B2)");
  for (int row = 1; row <= 300; ++row) {
    const WideString name = AnsiToWide(std::to_string(row));
    Cell(u"C" + name)->SetValue(Variant(row));
    SetFormula(u"B" + name, row == 5 ? WideString(u"C5+") : u"C" + name + u"*2");
  }
  SetFormula(u"A2", u"B4+B6");
  std::map<std::string, int> evaluations;
  grid.OnRecalculateCell = [&](TObject*, int ACol, int ARow, bool&, Variant&) {
    ++evaluations[std::to_string(ACol) + "," + std::to_string(ARow)];
  };
  grid.SetSpreadsheetEnabled(true);
  // The failure reached A1 through a cell evaluated for it: its own message.
  EXPECT_EQ(Text(u"A1"), "Operand expected");
  EXPECT_EQ(Value(u"A2").AsDouble(), 20);
  EXPECT_EQ(Value(u"B300").AsDouble(), 600);
  EXPECT_EQ(evaluations["0,0"], 1);
  EXPECT_EQ(evaluations["1,0"], 1);
  EXPECT_EQ(evaluations["1,299"], 1);
  // B5 is evaluated for A1 and again in its own turn, as a failed cell is.
  EXPECT_EQ(evaluations["1,4"], 2);
  SetFormula(u"B5", u"C5*2");
  EXPECT_EQ(Value(u"A1").AsDouble(), 300 * 301 + 2 + 6);
}

TEST_F(TabrixRecalculation, RecalculateCellEvent) {
  SetFormula(u"A1", u"1+1");
  SetFormula(u"B1", u"A1*10");
  grid.OnRecalculateCell = [](TObject*, int ACol, int, bool& DoCalculate, Variant& CellValue) {
    if (ACol == 0) {
      DoCalculate = false;
      CellValue = Variant(42);
    }
  };
  grid.Recalculate(nullptr);
  EXPECT_EQ(Value(u"A1").AsInteger(), 42);
  EXPECT_EQ(Value(u"B1").AsDouble(), 420);
  // A handler that raises leaves the cell as it was and reports no change.
  grid.OnRecalculateCell = [](TObject*, int, int, bool&, Variant& CellValue) {
    CellValue = Variant(7);
    throw Exception("handler failed");
  };
  EXPECT_FALSE(grid.AnalyzeExpression(Cell(u"C1"), nullptr));
}

// A value the handler stores while the pass runs reaches the formulas evaluated before it.
TEST_F(TabrixRecalculation, ValuesStoredByTheHandlerDuringAPass) {
  Cell(u"C1")->SetValue(Variant(1));
  for (int row = 1; row <= 4; ++row) {
    const WideString name = AnsiToWide(std::to_string(row));
    SetFormula(u"B" + name, u"C1*" + name);
  }
  int calls = 0;
  grid.OnRecalculateCell = [&](TObject*, int ACol, int ARow, bool&, Variant&) {
    ++calls;
    if (ACol == 1 && ARow == 2) Cell(u"C1")->SetValue(Variant(7));
  };
  int recalculated = 0;
  grid.OnRecalculated = [&](TObject*) { ++recalculated; };
  calls = 0;
  EXPECT_TRUE(grid.Recalculate(nullptr));
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(grid.GetCells(1, row - 1)->GetValue().AsDouble(), 7 * row) << row;
  EXPECT_EQ(recalculated, 1);
  // The pass ran once more for the stored value, and then found it unchanged.
  EXPECT_EQ(calls, 8);
}

// A handler that changes a value every time it is called never lets a pass end on its own: the
// formulas it keeps changing end in the cycle error.
TEST_F(TabrixRecalculation, AHandlerThatKeepsChangingValuesEndsInTheCycleError) {
  Cell(u"C1")->SetValue(Variant(1));
  SetFormula(u"B1", u"C1*2");
  SetFormula(u"B2", u"5");
  grid.OnRecalculateCell = [&](TObject*, int ACol, int ARow, bool&, Variant&) {
    if (ACol == 1 && ARow == 1) Cell(u"C1")->SetValue(Variant(Value(u"C1").AsDouble() + 1));
  };
  grid.Recalculate(nullptr);
  EXPECT_TRUE(Cell(u"B1")->ReadFError());
  EXPECT_EQ(Text(u"B1"), "Cyclic reference");
  EXPECT_EQ(Value(u"B2").AsDouble(), 5);
  grid.OnRecalculateCell = nullptr;
  grid.Recalculate(nullptr);
  EXPECT_FALSE(Cell(u"B1")->ReadFError());
  EXPECT_EQ(Value(u"B1").AsDouble(), Value(u"C1").AsDouble() * 2);
}

TEST_F(TabrixRecalculation, ChangesAndTheRecalculatedEvent) {
  int fired = 0;
  grid.OnRecalculated = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &grid);
    ++fired;
  };
  SetFormula(u"A1", u"1+1");
  fired = 0;
  EXPECT_FALSE(grid.Recalculate(nullptr));
  EXPECT_EQ(fired, 0);
  // An integer turning into a double of the same value is a change.
  int kind = 0;
  grid.OnRecalculateCell = [&](TObject*, int, int, bool& DoCalculate, Variant& CellValue) {
    DoCalculate = false;
    CellValue = kind == 0 ? Variant(1) : Variant(1.0);
  };
  EXPECT_TRUE(grid.Recalculate(nullptr));
  EXPECT_EQ(fired, 1);
  kind = 1;
  EXPECT_TRUE(grid.Recalculate(nullptr));
  EXPECT_FALSE(grid.Recalculate(nullptr));
  EXPECT_EQ(fired, 2);
  grid.OnRecalculateCell = [](TObject*, int, int, bool& DoCalculate, Variant& CellValue) {
    DoCalculate = false;
    CellValue = Unassigned;
  };
  EXPECT_TRUE(grid.Recalculate(nullptr));
  EXPECT_FALSE(grid.Recalculate(nullptr));
}

TEST_F(TabrixRecalculation, SpreadsheetModeGatesEverything) {
  grid.SetSpreadsheetEnabled(false);
  SetFormula(u"A1", u"2*3");
  EXPECT_TRUE(VarIsEmpty(Value(u"A1")));
  EXPECT_FALSE(grid.Recalculate(nullptr));
  EXPECT_TRUE(VarIsEmpty(Value(u"A1")));
  grid.SetSpreadsheetEnabled(true);
  EXPECT_EQ(Value(u"A1").AsDouble(), 6);
}

TEST_F(TabrixRecalculation, EachCellOfAPassGetsItsOwnSeed) {
  for (const char16_t* name : {u"A1", u"A2", u"B1"}) SetFormula(name, u"1");
  std::vector<uint32_t> seeds;
  grid.OnRecalculateCell = [&](TObject*, int, int, bool&, Variant&) { seeds.push_back(RandSeed); };
  grid.Recalculate(nullptr);
  ASSERT_EQ(seeds.size(), 3u);
  EXPECT_EQ(seeds[1], seeds[0] + 1);
  EXPECT_EQ(seeds[2], seeds[0] + 2);
}

TEST_F(TabrixRecalculation, APassIgnoresFlagsLeftByEarlierEvaluations) {
  Cell(u"C1")->SetValue(Variant(5));
  SetFormula(u"B1", u"C1");
  // Evaluated on its own, outside any pass, the cell stays marked as calculated...
  Cell(u"B1")->Recalculate();
  ASSERT_TRUE(Cell(u"B1")->ReadFCalculated());
  // ...which must not let the next pass keep its old value.
  Cell(u"C1")->SetValue(Variant(7));
  EXPECT_EQ(Value(u"B1").AsInteger(), 7);
}

// A pass fits a row whose results changed once every formula has its new value, and fits it to
// what they need; a row whose values need no more room keeps its height.
TEST_F(TabrixRecalculation, RowsAreFittedWhenThePassHasGivenEveryNewValue) {
  grid.SetOptions(grid.GetOptions() + TTabrixOptions{tbxoAutoIncreaseRowHeights});
  grid.SetSpreadsheetEnabled(false);
  for (const char16_t* name : {u"B1", u"C1", u"D1", u"E1"}) SetFormula(name, u"\"ONE\r\nTWO\"");
  SetFormula(u"B2", u"1+1");
  std::vector<std::string> fitted;
  grid.OnResizeRow = [&](TObject*, int ARow, int&, bool&) {
    fitted.push_back(std::to_string(ARow) + ": " + Text(u"E1"));
  };
  grid.SetSpreadsheetEnabled(true);
  EXPECT_EQ(fitted, std::vector<std::string>{"0: ONE\r\nTWO"});
  EXPECT_GT(grid.GetRowHeights(0), grid.GetDefaultRowHeight());
  EXPECT_EQ(grid.GetRowHeights(0), Cell(u"E1")->CalcHeight(&grid));
  EXPECT_EQ(grid.GetRowHeights(1), grid.GetDefaultRowHeight());
}

// When most rows' results change, their heights come from one walk through the cells: each row
// gets what its shown cells need, a hidden column's cells count for nothing, and a row that needs
// less than it has shrinks back.
TEST_F(TabrixRecalculation, RowsWhoseResultsChangedTogetherFitWhatTheirShownCellsNeed) {
  grid.SetOptions(grid.GetOptions() + TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
  grid.SetSpreadsheetEnabled(false);
  grid.SetRowCount(20);
  for (int row = 1; row <= 19; ++row) {
    const std::u16string name = std::u16string(u"B") + AnsiToWide(std::to_string(row));
    SetFormula(name, row % 2 == 0 ? u"\"ONE\r\nTWO\"" : u"1+1");
    SetFormula(u"C" + name.substr(1), u"\"1\r\n2\r\n3\"");
  }
  grid.SetRowHeights(2, 60);
  const int hiddenColumn = Cell(u"C1")->GetStartCol();
  grid.HideColumn(hiddenColumn);
  grid.SetSpreadsheetEnabled(true);
  const int twoLines = Cell(u"B2")->CalcHeight(&grid);
  ASSERT_GT(twoLines, grid.GetDefaultRowHeight());
  for (int row = 1; row <= 19; ++row)
    EXPECT_EQ(grid.GetRowHeights(row - 1), row % 2 == 0 ? twoLines : grid.GetDefaultRowHeight()) << "row " << row;
}

// A form holding the spreadsheet grids "Tabrix1" and "Tabrix2", whose formulas name each other.
struct TTwoGridForm {
  TTwoGridForm() {
    for (auto [grid, name] : {std::pair{First, "Tabrix1"}, std::pair{Second, "Tabrix2"}}) {
      grid->SetName(name);
      grid->SetParent(Form.get());
      PrepareSpreadsheet(*grid);
    }
  }
  std::unique_ptr<TWinControl> Form = MakeForm();
  TTabrix* First = MakeOwned<TTabrix>(Form.get());
  TTabrix* Second = MakeOwned<TTabrix>(Form.get());
};

TEST(TabrixRecalculationAcrossGrids, FormulasReferToOtherGridsOfTheForm) {
  TTwoGridForm grids;
  TTabrix* first = grids.First;
  TTabrix* second = grids.Second;
  AddComponent(grids.Form.get(), "Thing");
  first->CellByName(u"A1")->SetValue(Variant(5));
  TTabrixCell* linked = second->CellByName(u"A1");
  linked->SetFormula(u"tabrix1!A1*2+TABRIX1!$B$1");
  EXPECT_EQ(linked->GetValue().AsDouble(), 10);
  // Changing the first grid brings the second up to date.
  first->CellByName(u"A1")->SetValue(Variant(6));
  EXPECT_EQ(linked->GetValue().AsDouble(), 12);
  // A formula in the second grid evaluated on demand from the first.
  first->CellByName(u"B2")->SetFormula(u"TABRIX2!A1+1");
  EXPECT_EQ(first->CellByName(u"B2")->GetValue().AsDouble(), 13);

  second->CellByName(u"B1")->SetFormula(u"NOSUCH!A1");
  EXPECT_EQ(VarToStr(second->CellByName(u"B1")->GetValue()), "Reference to invalid grid");
  // A failure the formula object did not raise itself still shows its message.
  second->CellByName(u"C1")->SetFormula(u"THING!A1");
  EXPECT_TRUE(second->CellByName(u"C1")->ReadFError());
  EXPECT_EQ(VarToStr(second->CellByName(u"C1")->GetValue()), "Invalid class typecast");
  EXPECT_EQ(FailureOf(*second, u"TABRIX1!K1"), "Invalid cell reference");
}

// A formula reading both grids follows an insert, a delete and a move of its own grid's rows in
// its own references, and keeps those into the other grid as written.
TEST(TabrixRecalculationAcrossGrids, OwnReferencesBesideAnotherGridsFollowTheRows) {
  TTwoGridForm grids;
  TTabrix* first = grids.First;
  first->SetFixedRows(0);
  grids.Second->CellByName(u"A1")->SetValue(Variant(100));
  first->CellByName(u"A1")->SetValue(Variant(5));
  // The formula's own row is never inserted, moved or deleted.
  TTabrixCell* reader = first->CellByName(u"C5");
  reader->SetFormula(u"TABRIX2!A1+A1");
  ASSERT_EQ(reader->GetValue().AsDouble(), 105);
  ASSERT_TRUE(first->InsertRow(0));
  EXPECT_EQ(reader->ReadFFormula(), u"TABRIX2!A1+A2");
  EXPECT_EQ(reader->GetValue().AsDouble(), 105);
  ASSERT_TRUE(first->MoveRow(1, 3));
  EXPECT_EQ(reader->ReadFFormula(), u"TABRIX2!A1+A4");
  EXPECT_EQ(reader->GetValue().AsDouble(), 105);
  ASSERT_TRUE(first->DeleteRow(3));
  EXPECT_EQ(reader->ReadFFormula(), u"TABRIX2!A1+#REF!");
  EXPECT_TRUE(IsErrorValue(reader->GetValue(), kErrorRef));
}

TEST(TabrixRecalculationAcrossGrids, EveryPassReadsCurrentValuesOfTheOtherGrid) {
  TTwoGridForm grids;
  TTabrix* first = grids.First;
  TTabrix* second = grids.Second;
  TTabrixCell* reader = first->CellByName(u"A1");
  reader->SetFormula(u"TABRIX2!B1*2");
  second->CellByName(u"B1")->SetFormula(u"TABRIX1!C1+1");
  TTabrixCell* input = first->CellByName(u"C1");
  for (int value : {5, 7, 9, 11}) {
    input->SetValue(Variant(value));
    EXPECT_EQ(VarToStr(reader->GetValue()), IntToStr(int64_t{value + 1} * 2));
  }
  // A pass of the second grid, passed on to the first, must not leave a cell of the second
  // marked as calculated for the first grid's next pass.
  second->CellByName(u"J1")->SetValue(Variant(1));
  input->SetValue(Variant(13));
  EXPECT_EQ(VarToStr(reader->GetValue()), "28");
  // Nor does a pass that is not passed on, with its grid's cells and the other's mixed in its run.
  first->Recalculate(second);
  EXPECT_FALSE(reader->ReadFCalculated());
  EXPECT_FALSE(second->CellByName(u"B1")->ReadFCalculated());

  // A failure left over from an earlier pass of the other grid is evaluated afresh.
  TTabrixCell* failing = first->CellByName(u"D1");
  failing->SetFormula(u"1+");
  second->CellByName(u"B2")->SetFormula(u"TABRIX1!D1");
  reader->SetFormula(u"TABRIX2!B2");
  ASSERT_TRUE(reader->ReadFError());
  failing->SetFormula(u"4");
  EXPECT_EQ(VarToStr(reader->GetValue()), "4");
}

// A grid that holds no formula has nothing of its own to evaluate, but the formulas of the other
// grids of its form read its values: storing one passes the recalculation on to them.
TEST(TabrixRecalculationAcrossGrids, AGridWithoutFormulasStillRecalculatesTheGridsThatReadIt) {
  TTwoGridForm grids;
  TTabrixCell* reader = grids.Second->CellByName(u"A1");
  reader->SetFormula(u"TABRIX1!B2*3");
  for (int value : {2, 5}) {
    grids.First->CellByName(u"B2")->SetValue(Variant(value));
    EXPECT_EQ(VarToStr(reader->GetValue()), IntToStr(int64_t{value} * 3));
  }
}

// A handler of one grid of the form may free another that the recalculation has yet to reach:
// that one is passed over.
TEST(TabrixRecalculationAcrossGrids, AGridFreedWhileTheRecalculationIsPassedOnIsPassedOver) {
  TTwoGridForm grids;
  auto* third = MakeOwned<TTabrix>(grids.Form.get());
  third->SetName("Tabrix3");
  third->SetParent(grids.Form.get());
  PrepareSpreadsheet(*third);
  TTabrixCell* reader = grids.Second->CellByName(u"A1");
  reader->SetFormula(u"TABRIX1!B2+1");
  third->CellByName(u"A1")->SetFormula(u"TABRIX1!B2+2");
  int secondPasses = 0;
  grids.Second->OnRecalculated = [&](TObject*) {
    ++secondPasses;
    delete third;  // NOLINT(cppcoreguidelines-owning-memory): freeing a grid of the form is what is tested
    third = nullptr;
  };
  grids.First->CellByName(u"B2")->SetValue(Variant(4));
  EXPECT_EQ(VarToStr(reader->GetValue()), "5");
  EXPECT_EQ(secondPasses, 1);
  EXPECT_EQ(grids.Form->GetComponentCount(), 2);
}

// A failure found by the pass of either grid, on demand or in its own turn, fails every formula
// that reads it, whichever grid holds the formula: none shows the failed cell's message as a value.
TEST(TabrixRecalculationAcrossGrids, FailuresFailTheFormulasOfEitherGridThatReadThem) {
  TTwoGridForm grids;
  TTabrix* both[] = {grids.First, grids.Second};
  const auto expectFailed = [](TTabrixCell* Cell, const std::string& Case) {
    const std::string message = VarIsStr(Cell->GetValue()) ? VarToStr(Cell->GetValue()) : "(no message)";
    EXPECT_TRUE(Cell->ReadFError()) << Case << " " << message;
    EXPECT_TRUE(message == "Reference to error" || message == "Operand expected") << Case << " " << message;
  };
  TTabrixCell* sum = grids.First->CellByName(u"A1");
  TTabrixCell* link = grids.First->CellByName(u"A2");
  TTabrixCell* failing = grids.Second->CellByName(u"A1");
  // The second grid's pass evaluates the link, which fails, before the first grid's pass reads it.
  TTabrixCell* reader = grids.Second->CellByName(u"B1");
  sum->SetFormula(u"A2+1");
  link->SetFormula(u"TABRIX2!A1");
  failing->SetFormula(u"1+");
  reader->SetFormula(u"TABRIX1!A2");
  // A chain through both grids in turn, whose last cell fails.
  std::vector<TTabrixCell*> chain;
  constexpr int kChain = 8;
  for (int k = 0; k < kChain; ++k) chain.push_back(both[k % 2]->GetCells(2, k));
  for (int k = 0; k + 1 < kChain; ++k) {
    chain[k]->SetFormula(u"TABRIX" + AnsiToWide(std::to_string((k + 1) % 2 + 1)) + u"!C" +
                         AnsiToWide(std::to_string(k + 2)) + u"+1");
  }
  chain.back()->SetFormula(u"1+");
  for (TTabrix* grid : both) {
    grid->Recalculate(nullptr);
    const std::string pass = "after a pass of " + grid->GetName();
    for (TTabrixCell* cell : {sum, link, failing, reader}) expectFailed(cell, pass);
    for (TTabrixCell* cell : chain) expectFailed(cell, pass + ", chain");
  }
}

// A formula evaluated on its own, as the workbook export does, reads a formula cell, which is
// evaluated on demand; the grid's handler frees the cells meanwhile, that one among them.
TEST_F(TabrixRecalculation, AHandlerFreeingTheCellsOfAnOnDemandEvaluation) {
  SetFormula(u"B1", u"1+1");
  grid.OnRecalculateCell = [&](TObject*, int, int, bool&, Variant&) { grid.ResetCells(); };
  EXPECT_EQ(FailureOf(grid, u"B1*2"), "Invalid cell reference");
}

// The handler called for a formula cell a range reads on demand shrinks the grid: the range's
// cells past its new last row lie outside it.
TEST_F(TabrixRecalculation, AHandlerShrinkingTheGridWhileARangeIsRead) {
  SetFormula(u"B2", u"1+1");
  grid.OnRecalculateCell = [&](TObject*, int, int, bool&, Variant&) { grid.SetRowCount(5); };
  for (const char16_t* formula : {u"SUM(B1:B8)", u"SUM((B1:B8))"}) {
    grid.SetRowCount(10);
    EXPECT_EQ(FailureOf(grid, formula), "Invalid cell reference") << WideToAnsi(formula);
    EXPECT_EQ(grid.GetRowCount(), 5);
  }
}

std::string Shown(const Variant& Value) {
  return VarIsError(Value) ? "error value " + std::to_string(Value.ErrorCode()) : VarToStr(Value);
}

// Every formula of the grid has the value its formula gives now.
void ExpectCurrentValues(TTabrix& Grid, const std::string& Case) {
  TTabrixDualCollection* cells = Grid.GetUsedCells();
  for (int i = 0; i < cells->GetCount(); ++i) {
    auto* cell = static_cast<TTabrixCell*>(cells->GetItem(i));
    if (cell->ReadFFormula().empty()) continue;
    EXPECT_EQ(Shown(cell->GetValue()), Shown(Evaluate(Grid, cell->ReadFFormula()))) << Case;
  }
}

// A handler of either grid, called while the two grids recalculate each other, frees the cells
// of its own grid or of the other: whatever the passes still hold of them must not be used.
TEST(TabrixRecalculationAcrossGrids, HandlersMayFreeTheCellsOfEitherGrid) {
  const std::pair<const char*, std::function<void(TTabrix&)>> changes[] = {
      {"reset", [](TTabrix& Grid) { Grid.ResetCells(); }},
      {"delete rows", [](TTabrix& Grid) { Grid.DeleteRow(0); }},
      {"fewer rows", [](TTabrix& Grid) { Grid.SetRowCount(1); }},
  };
  for (const auto& [change, apply] : changes) {
    for (const bool perCell : {false, true}) {
      for (const int owner : {0, 1}) {
        for (const int target : {0, 1}) {
          const std::string name = std::string(change) + (perCell ? " by OnRecalculateCell" : " by OnRecalculated") +
                                   " of grid " + std::to_string(owner + 1) + " on grid " + std::to_string(target + 1);
          TTwoGridForm grids;
          TTabrix* both[] = {grids.First, grids.Second};
          grids.First->CellByName(u"A1")->SetFormula(u"TABRIX2!B1*2");
          grids.Second->CellByName(u"B1")->SetFormula(u"TABRIX1!C1+1");
          grids.Second->CellByName(u"C2")->SetFormula(u"B1+TABRIX1!A1");
          bool done = false;
          auto once = [&, apply = apply] {
            if (done) return;
            done = true;
            apply(*both[target]);
          };
          if (perCell) {
            both[owner]->OnRecalculateCell = [&](TObject*, int, int, bool&, Variant&) { once(); };
          } else {
            both[owner]->OnRecalculated = [&](TObject*) { once(); };
          }
          grids.First->CellByName(u"C1")->SetValue(Variant(5));
          EXPECT_TRUE(done) << name;
          both[owner]->OnRecalculateCell = nullptr;
          both[owner]->OnRecalculated = nullptr;
          grids.First->Recalculate(nullptr);
          ExpectCurrentValues(*grids.First, name);
          ExpectCurrentValues(*grids.Second, name);
        }
      }
    }
  }
}

TEST(TabrixRecalculationAcrossGrids, AGridOnNoFormNamesNoOtherGrid) {
  TTabrix grid(nullptr);
  grid.SetName("Tabrix1");
  PrepareSpreadsheet(grid);
  EXPECT_EQ(FailureOf(grid, u"TABRIX1!A1"), "Reference to invalid grid");
}

}  // namespace

TEST_F(TabrixRecalculation, ASuccessAfterAFailureClearsTheFailureMark) {
  TTabrixCell* cell = Cell(u"B2");
  cell->SetFormula(u"1+");
  ASSERT_TRUE(cell->ReadFError());
  cell->SetFormula(u"1/0");
  EXPECT_FALSE(cell->ReadFError());
  EXPECT_TRUE(VarIsError(cell->GetValue()));
  EXPECT_EQ(cell->GetPlainText(), u"#DIV/0!");
}

// A formula is scanned once and its tokens kept: a new formula, and a locale whose separators
// changed since, are read afresh.
TEST_F(TabrixRecalculation, KeptTokensFollowTheFormulaAndTheLocale) {
  const TFormatSettings saved = FormatSettings;
  Cell(u"A1")->SetValue(Variant(2));
  Cell(u"A2")->SetValue(Variant(3));
  SetFormula(u"B1", u"SUM(A1,A2)*1.5");
  EXPECT_EQ(Value(u"B1").AsDouble(), 7.5);
  FormatSettings.ListSeparator = ';';
  grid.Recalculate(nullptr);
  EXPECT_EQ(Text(u"B1"), "Unknown character");
  SetFormula(u"B1", u"SUM(A1;A2)*1.5");
  EXPECT_EQ(Value(u"B1").AsDouble(), 7.5);
  FormatSettings.DecimalSeparator = ',';
  grid.Recalculate(nullptr);
  EXPECT_EQ(Text(u"B1"), "Unknown character");
  SetFormula(u"B1", u"SUM(A1;A2)*1,5");
  EXPECT_EQ(Value(u"B1").AsDouble(), 7.5);
  SetFormula(u"B1", u"A2-A1");
  EXPECT_EQ(Value(u"B1").AsDouble(), 1);
  FormatSettings = saved;
}

namespace {

struct TColumnShape {
  const char* Name;
  // The formula of row Row (from 1).
  std::function<std::string(int Row)> Formula;
};

std::string ColumnLetters(int Col) {
  std::string letters;
  for (; Col > 0; Col = (Col - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (Col - 1) % 26));
  return letters;
}

std::string Row(int Row) { return std::to_string(Row); }

// Formulas filled down a column share one scan where their texts differ only in where their plain
// references point: each must still read its own cells, and fail as it would alone.
const TColumnShape kColumnShapes[] = {
    {"RelativeReferencesAndARange", [](int R) { return "A" + Row(R) + "*2+SUM(A" + Row(R) + ":A" + Row(R + 2) + ")"; }},
    {"AbsoluteBesideRelative", [](int R) { return "$A$1+A" + Row(R) + "-A$2*$B" + Row(R); }},
    {"ALiteralThatLooksLikeAReference", [](int R) { return "\"A" + Row(R) + "\"&A" + Row(R); }},
    {"ANameThatBecomesAFunction", [](int R) { return "LOG" + Row(R + 4) + "(A" + Row(R) + ")"; }},
    {"AColumnBecomingAnExponent", [](int R) { return "2" + ColumnLetters(R) + "1"; }},
    {"ColumnsGrowingALetter",
     [](int R) { return "SUM(" + ColumnLetters(R + 22) + "1:" + ColumnLetters(R + 23) + "2)"; }},
    {"RowsGrowingADigit", [](int R) { return "A" + Row(R + 6) + "+B" + Row(R + 7); }},
    {"RangesOverGapsTextsAndErrors",
     [](int R) { return "SUM(B" + Row(R) + ":C" + Row(R + 3) + ")+1/(A" + Row(R) + "-3)"; }},
    {"ARangeToANameOutsideTheGrid", [](int R) { return "SUM(A" + Row(R) + ":B" + Row(R + 60) + ")"; }},
    {"ARangeEndingInANameOfAnotherGrid", [](int R) { return "SUM(A" + Row(R) + ":NOGRID!B3)"; }},
    {"AFailureAfterAReference", [](int R) { return "A" + Row(R) + "+)"; }},
    {"AnUnknownNameBesideAReference", [](int R) { return "A" + Row(R) + "+NOSUCH" + Row(R); }},
    {"FormulasReadingTheCellsBelow", [](int R) { return "D" + Row(R + 1) + "+A" + Row(R); }},
};

class FormulasFilledDown : public ::testing::TestWithParam<TColumnShape> {};

// What the formula gives scanned alone, or its failure's message.
std::string Alone(TTabrix& Grid, const std::string& Formula) {
  try {
    return Shown(Evaluate(Grid, AnsiToWide(Formula)));
  } catch (const Exception& e) {
    return e.Message;
  }
}

TEST_P(FormulasFilledDown, EachFormulaReadsItsOwnCells) {
  constexpr int kRows = 14;
  TTabrix grid(nullptr);
  PrepareSpreadsheet(grid);
  grid.SetColCount(30);
  grid.SetRowCount(40);
  // Numbers in A, texts and gaps in B and C.
  for (int row = 1; row <= 20; ++row) {
    grid.CellByName(AnsiToWide("A" + Row(row)))->SetValue(Variant(row * 3 % 7));
    if (row % 3 == 0) grid.CellByName(AnsiToWide("B" + Row(row)))->SetValue(Variant(AnsiString("text")));
    if (row % 4 == 1) grid.CellByName(AnsiToWide("C" + Row(row)))->SetValue(Variant(row));
  }
  grid.SetSpreadsheetEnabled(false);
  for (int row = 1; row <= kRows; ++row) {
    grid.CellByName(AnsiToWide("D" + Row(row)))->SetFormula(AnsiToWide(GetParam().Formula(row)));
  }
  grid.SetSpreadsheetEnabled(true);
  for (int row = 1; row <= kRows; ++row) {
    const std::string formula = GetParam().Formula(row);
    EXPECT_EQ(Shown(grid.CellByName(AnsiToWide("D" + Row(row)))->GetValue()), Alone(grid, formula)) << formula;
  }
}

INSTANTIATE_TEST_SUITE_P(TabrixRecalculation, FormulasFilledDown, ::testing::ValuesIn(kColumnShapes),
                         [](const ::testing::TestParamInfo<TColumnShape>& Info) { return Info.param.Name; });

}  // namespace

// Formulas of one shape share their scan; a formula whose reference names a function does not.
TEST_F(TabrixRecalculation, FormulasOfOneShapeShareTheirScan) {
  grid.SetSpreadsheetEnabled(false);
  for (int row = 1; row <= 7; ++row) {
    Cell(AnsiToWide("B" + Row(row)))
        ->SetFormula(AnsiToWide("A" + Row(row) + "*2+SUM(A" + Row(row) + ":A" + Row(row + 2) + ")"));
    Cell(AnsiToWide("C" + Row(row)))->SetFormula(AnsiToWide("LOG" + Row(row + 5) + "+1"));
  }
  grid.SetSpreadsheetEnabled(true);
  const auto scanOf = [this](const std::string& Name) { return Cell(AnsiToWide(Name))->ReadFScannedFormula().Scanned; };
  EXPECT_EQ(scanOf("B1"), scanOf("B7"));
  EXPECT_EQ(Cell(u"B7")->ReadFScannedFormula().RowShift, 6);
  EXPECT_EQ(scanOf("C1"), scanOf("C4"));
  EXPECT_NE(scanOf("C4"), scanOf("C5"));
  EXPECT_EQ(Text(u"C5"), "Left parenthesis expected");
}
