#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixQuickSort.h"
#include "platform/system/Exceptions.h"

namespace {

// Column 0 is fixed, column 1 is sorted, column 2 names each row's runner so that rows can be
// followed; row 0 is the heading.
struct SortGrid : ::testing::Test {
  TTabrix grid{nullptr};

  // A key of nullopt leaves the row without a cell in the sort column.
  void Fill(const std::vector<std::optional<Variant>>& Keys) {
    grid.SetColCount(4);
    grid.SetRowCount(static_cast<int>(Keys.size()) + 1);
    grid.SetSortColumn(1);
    for (size_t i = 0; i < Keys.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      if (Keys[i]) grid.GetCells(1, row)->SetValue(*Keys[i]);
      grid.GetCells(2, row)->SetValue(AnsiString(1, static_cast<char>('A' + i)));
    }
  }

  // The runners from the first data row down, one letter each ("." for a row without one).
  std::string Runners() {
    std::string names;
    for (int row = 1; row < grid.GetRowCount(); ++row) {
      const TTabrixCell* cell = grid.ReadCell(2, row);
      names += cell != nullptr ? cell->GetValue().AsAnsiString() : ".";
    }
    return names;
  }

  int RowOf(char Runner) { return static_cast<int>(Runners().find(Runner)) + 1; }
};

TEST_F(SortGrid, DefaultComparisonByKindOfValue) {
  Fill({Variant(), Variant(u"b"), Variant("ab"), Variant("a"), Variant(10), Variant(9.5), Variant(5), Variant(u"10"),
        Variant::Null(), Variant(true)});
  auto cell = [&](int row) { return grid.GetCells(1, row); };
  EXPECT_EQ(grid.DefaultCompareCells(cell(1), cell(1)), 0);
  EXPECT_EQ(grid.DefaultCompareCells(cell(1), cell(2)), -1);  // empty first
  EXPECT_EQ(grid.DefaultCompareCells(cell(5), cell(1)), 1);
  EXPECT_EQ(grid.DefaultCompareCells(cell(4), cell(2)), -1);         // bytes: 'a' - 'b', wide or not
  EXPECT_EQ(grid.DefaultCompareCells(cell(3), cell(4)), 1);          // a prefix: the lengths
  EXPECT_EQ(grid.DefaultCompareCells(cell(5), cell(6)), 1);          // 10 against 9.5 as doubles
  EXPECT_EQ(grid.DefaultCompareCells(cell(7), cell(5)), -1);         // integers by value
  EXPECT_GT(grid.DefaultCompareCells(cell(7), cell(8)), 0);          // 5 against "10" as texts
  EXPECT_EQ(grid.DefaultCompareCells(cell(9), cell(7)), 'N' - '5');  // Null shows "Null"
  EXPECT_GT(grid.DefaultCompareCells(cell(9), cell(1)), 0);
  EXPECT_EQ(grid.DefaultCompareCells(cell(10), cell(7)), -1);  // True is -1 as an integer
}

TEST_F(SortGrid, AscendingPutsEmptyCellsFirstAndTextsInByteOrder) {
  Fill({Variant("b"), Variant(10), Variant(), Variant("B"), Variant(9.5), Variant("a"), std::nullopt, Variant(2)});
  // G has no cell in the sort column at all: it gets an empty one and sorts with C.
  ASSERT_TRUE(grid.Sort());
  EXPECT_NE(grid.ReadCell(1, RowOf('G')), nullptr);
  // Numbers among themselves by value, below every text by their display texts ("10", "2" and
  // "9.5" before "B"); texts by bytes, capitals first.
  EXPECT_EQ(Runners(), "CGHEBDFA");
}

TEST_F(SortGrid, EqualKeysKeepTheirOrderInBothDirections) {
  Fill({Variant(2), Variant(1), Variant(2), Variant(1), Variant(2)});
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(Runners(), "BDACE");
  grid.SetSortDescending(true);
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(Runners(), "ACEBD");
  // Sorting again changes nothing.
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(Runners(), "ACEBD");
}

TEST_F(SortGrid, DescendingPutsEmptyCellsLast) {
  Fill({Variant(), Variant(3), Variant(7)});
  grid.SetSortDescending(true);
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(Runners(), "CBA");
}

TEST_F(SortGrid, NothingToSortOrRefused) {
  int starts = 0;
  int ends = 0;
  grid.OnStartSort = [&](TObject*, bool&) { ++starts; };
  grid.OnEndSort = [&](TObject*) { ++ends; };
  grid.SetRowCount(1);
  EXPECT_FALSE(grid.Sort());
  EXPECT_EQ(starts, 0);

  Fill({Variant(3), Variant(1)});
  grid.OnStartSort = [&](TObject*, bool& Allow) {
    ++starts;
    Allow = false;
  };
  EXPECT_FALSE(grid.Sort());
  EXPECT_EQ(Runners(), "AB");
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 0);

  grid.OnStartSort = nullptr;
  EXPECT_TRUE(grid.Sort());
  EXPECT_EQ(Runners(), "BA");
  EXPECT_EQ(ends, 1);
}

TEST_F(SortGrid, TagsAndAttributeRecordsSurvive) {
  Fill({Variant(3), Variant(1), Variant(2)});
  grid.GetCells(2, 1)->SetTag(77);
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(Runners(), "BCA");
  EXPECT_EQ(grid.ReadCell(2, 3)->GetTag(), 77);
  // Nobody else gained a record for scratch values.
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(grid.ReadCell(1, row)->GetProperties(), nullptr) << row;
    if (row != 3) {
      EXPECT_EQ(grid.ReadCell(2, row)->GetProperties(), nullptr) << row;
    }
  }
}

TEST_F(SortGrid, MergedBlockMovesAsOneWithItsRowsAndHeights) {
  Fill({Variant(5), Variant(1), Variant(), Variant(), Variant(3), Variant(2)});
  // B's key spans rows 2..4; its rows carry settings and heights of their own.
  grid.GetCells(1, 2)->SetSpanID2(2);
  for (int row = 1; row <= 6; ++row) grid.SetRowHeights(row, 20 + row);
  grid.GetRows(3)->SetCustomData(Variant("second row of B"));
  grid.GetRows(4)->SetCustomData(Variant("third row of B"));
  grid.GetRows(0)->SetCustomData(Variant("heading"));
  grid.SetRowHeights(0, 40);
  ASSERT_TRUE(grid.Sort());
  // B's block first (key 1), then F (2), E (3), A (5); rows 3 and 4 go with B.
  EXPECT_EQ(Runners(), "BCDFEA");
  EXPECT_EQ(grid.ReadCell(1, 1)->GetAddRows(), 2);
  EXPECT_EQ(grid.ReadCell(1, 3), grid.ReadCell(1, 1));
  EXPECT_EQ(grid.ReadRow(2)->GetCustomData().AsAnsiString(), "second row of B");
  EXPECT_EQ(grid.ReadRow(3)->GetCustomData().AsAnsiString(), "third row of B");
  EXPECT_EQ(grid.ReadRow(0)->GetCustomData().AsAnsiString(), "heading");
  EXPECT_EQ(grid.ReadRow(5), nullptr);
  const std::vector<int> heights{40, 22, 23, 24, 26, 25, 21};
  for (int row = 0; row <= 6; ++row) EXPECT_EQ(grid.GetRowHeights(row), heights[row]) << row;
}

TEST_F(SortGrid, MergeFromTheLeftIsCutBeforeTheSortColumn) {
  grid.SetFixedCols(0);
  Fill({Variant(2), Variant(1)});
  grid.GetCells(0, 2)->SetSpanID1(2);
  ASSERT_EQ(grid.ReadCell(1, 2), grid.ReadCell(0, 2));
  ASSERT_TRUE(grid.Sort());
  const TTabrixCell* cut = grid.ReadCell(0, 1);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->GetAddCols(), 0);
  // Row 2 (now row 1) got a key cell of its own: empty, so it sorts first.
  EXPECT_NE(grid.ReadCell(1, 1), cut);
  EXPECT_TRUE(grid.ReadCell(1, 1)->GetValue().Type() == varEmpty);
  EXPECT_EQ(Runners(), ".A");
}

TEST_F(SortGrid, HiddenRowsSortWithTheOthersAndStayHidden) {
  Fill({Variant(4), Variant(3), Variant(2), Variant(1)});
  grid.SetRowHeights(4, 33);
  ASSERT_TRUE(grid.HideRow(2));  // B, key 3
  ASSERT_TRUE(grid.Sort());
  // Visible order D, C, A with B hidden between C and A.
  EXPECT_EQ(Runners(), "DCA");
  const TTabrixCell* hidden = grid.ReadAbsoluteCell(2, 3);
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->GetValue().AsAnsiString(), "B");
  EXPECT_EQ(grid.GetHiddenRows(0)->GetAbsoluteNumber(), 3);
  EXPECT_EQ(grid.GetRowHeights(1), 33);
}

TEST_F(SortGrid, FixedRowsNeverMove) {
  Fill({Variant(), Variant(9), Variant(3), Variant(1)});
  // Row 1 becomes a second heading row: its empty key would otherwise sort first.
  grid.GetRows(1)->SetCustomData(Variant("subheading"));
  grid.SetRowHeights(1, 30);
  grid.SetFixedRows(2);
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(Runners(), "ADCB");
  EXPECT_EQ(grid.ReadRow(1)->GetCustomData().AsAnsiString(), "subheading");
  EXPECT_EQ(grid.GetRowHeights(1), 30);
  // With only fixed rows left there is nothing to sort.
  grid.SetFixedRows(5);
  EXPECT_FALSE(grid.Sort());
}

TEST_F(SortGrid, CurrentCellAndSelectionFollowTheirRunner) {
  Fill({Variant(3), Variant(1), Variant(2)});
  grid.SetOptions(grid.GetOptions().Include(tbxoMultiSelect));
  grid.SetSelection(2, 1, 3, 1);  // A's row
  grid.SetSelectionEx(3, 3, 3, 3);
  int selectCalls = 0;
  grid.OnSelectCell = [&](TObject*, int, int, bool&) { ++selectCalls; };
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(Runners(), "BCA");
  EXPECT_EQ(grid.GetRow(), 2);  // C's row, where the current cell was
  EXPECT_EQ(grid.GetCol(), 3);
  EXPECT_EQ(selectCalls, 0);
  TTabrixSelection& selection = *grid.GetSelectionObject();
  EXPECT_TRUE(selection.IsCoordSelected(2, 3));
  EXPECT_TRUE(selection.IsCoordSelected(3, 3));
  EXPECT_TRUE(selection.IsCoordSelected(3, 2));
  EXPECT_EQ(selection.GetCount(), 3);
}

TEST_F(SortGrid, ViewScrollsOnlyToACurrentCellThatWasOnScreen) {
  std::vector<std::optional<Variant>> keys;
  for (int i = 30; i > 0; --i) keys.push_back(Variant(i));
  Fill(keys);
  ASSERT_EQ(grid.GetRow(), 1);
  ASSERT_EQ(grid.GetTopRow(), 1);
  // On screen: the view follows the runner from the top to the bottom.
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(grid.GetRow(), 30);
  EXPECT_GT(grid.GetTopRow(), 1);
  EXPECT_LE(grid.GetTopRow(), 30);
  EXPECT_GE(grid.GetTopRow() + grid.GetVisibleRowCount(), 30);
  // Off screen: the current cell moves, the view stays.
  grid.SetTopRow(10);
  const int topRow = grid.GetTopRow();
  grid.SetSortDescending(true);
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(grid.GetRow(), 1);
  EXPECT_EQ(grid.GetTopRow(), topRow);
}

TEST_F(SortGrid, CompareHandlerDecidesEvenWhenItRaises) {
  Fill({Variant(1), Variant(2), Variant(3)});
  // Reverse order, raised after the answer is in place.
  grid.OnCompareCells = [](TObject*, TTabrixCell* A, TTabrixCell* B, int& Result) {
    Result = B->GetValue().AsInteger() - A->GetValue().AsInteger();
    throw Exception("handler failed");
  };
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(Runners(), "CBA");
  // A handler that leaves everything equal keeps the order.
  grid.OnCompareCells = [](TObject*, TTabrixCell*, TTabrixCell*, int&) {};
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(Runners(), "CBA");
}

TEST_F(SortGrid, InconsistentHandlersNeitherCrashNorLoseRows) {
  std::vector<std::optional<Variant>> keys(40, Variant(1));
  Fill(keys);
  for (int answer : {-1, 1}) {
    grid.OnCompareCells = [answer](TObject*, TTabrixCell*, TTabrixCell*, int& Result) { Result = answer; };
    ASSERT_TRUE(grid.Sort());
    std::string order = Runners();
    std::sort(order.begin(), order.end());
    std::string expected(40, ' ');
    std::iota(expected.begin(), expected.end(), 'A');
    EXPECT_EQ(order, expected);
  }
}

// A column of values of one kind sorts by keys taken out once; the rows end in the order the
// quick sort with the grid's own comparison gives them (a handler that answers as the grid would
// makes the grid use it), for every kind, with empty cells and ties, in both directions. Numbers
// of both signs and both zeros (which are equal) check their order as unsigned keys.
// Formulas read their cells' new values once the rows are sorted.
TEST_F(SortGrid, FormulasAreRecalculatedAfterASort) {
  Fill({Variant(3), Variant(1), Variant(2)});
  grid.SetFixedCols(1);
  grid.SetSpreadsheetHeaders(true);
  grid.SetSpreadsheetEnabled(true);
  // The sort column is A, the runners' column B; C3 follows its runner.
  TTabrixCell* formula = grid.CellByName(u"C3");
  formula->SetFormula(u"A1*10");
  ASSERT_EQ(formula->GetValue().AsDouble(), 30);
  int recalculated = 0;
  grid.OnRecalculated = [&](TObject*) { ++recalculated; };
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(Runners(), "BCA");
  EXPECT_EQ(grid.CellByName(u"C2")->ReadFFormula(), u"A1*10");
  EXPECT_EQ(grid.CellByName(u"C2")->GetValue().AsDouble(), 10);
  EXPECT_EQ(recalculated, 1);
}

TEST(TabrixSortKeys, SortingByKeysGivesTheQuickSortOrder) {
  std::mt19937 random(31);
  const std::vector<std::function<Variant()>> kinds = {
      [&] { return Variant(AnsiString(1 + random() % 3, static_cast<char>('A' + random() % 40))); },
      [&] { return Variant(WideString(1 + random() % 12, static_cast<char16_t>(u'a' + random() % 3))); },
      [&] { return random() % 2 ? Variant(static_cast<int>(random() % 7) - 3) : Variant(random() % 3 == 0); },
      [&] {
        return random() % 2 ? Variant(static_cast<double>(random() % 9) / 4) : Variant(static_cast<int>(random() % 3));
      },
      [&] { return Variant(random() % 4 == 0 ? -0.0 : static_cast<double>(static_cast<int>(random() % 9) - 4) / 4); },
      [&] { return Variant(Currency::FromDouble(static_cast<double>(random() % 5))); },
      [&] { return Variant(static_cast<long long>(random() % 4) + (random() % 2 ? 1LL << 60 : -(1LL << 60))); }};
  for (size_t kind = 0; kind < kinds.size(); ++kind) {
    for (bool descending : {false, true}) {
      TTabrix keyed(nullptr);
      TTabrix compared(nullptr);
      compared.OnCompareCells = [&compared](TObject*, TTabrixCell* A, TTabrixCell* B, int& Result) {
        Result = compared.DefaultCompareCells(A, B);
      };
      for (TTabrix* grid : {&keyed, &compared}) {
        grid->SetColCount(3);
        grid->SetRowCount(200);
        grid->SetSortColumn(1);
        grid->SetSortDescending(descending);
      }
      for (int row = 1; row < 200; ++row) {
        const Variant key = random() % 6 == 0 ? Variant() : kinds[kind]();
        for (TTabrix* grid : {&keyed, &compared}) {
          grid->GetCells(1, row)->SetValue(key);
          grid->GetCells(2, row)->SetValue(Variant(row));
        }
      }
      ASSERT_TRUE(keyed.Sort());
      ASSERT_TRUE(compared.Sort());
      for (int row = 1; row < 200; ++row) {
        ASSERT_EQ(keyed.GetCells(2, row)->GetValue().AsInteger(), compared.GetCells(2, row)->GetValue().AsInteger())
            << "kind " << kind << " row " << row;
      }
    }
  }
}

TEST(TabrixQuickSort, ScansStayInsideTheRange) {
  std::vector<int> items(200);
  std::iota(items.begin(), items.end(), 0);
  // Only the middle part is sorted; entries outside it are sentinels that must not move.
  std::reverse(items.begin() + 10, items.begin() + 190);
  QuickSortCells(items, 10, 189, [](int a, int b) { return a - b; });
  for (int i = 0; i < 200; ++i) EXPECT_EQ(items[i], i);
  for (int answer : {-1, 1}) {
    QuickSortCells(items, 10, 189, [answer](int, int) { return answer; });
    std::vector<int> middle(items.begin() + 10, items.begin() + 190);
    std::sort(middle.begin(), middle.end());
    for (int i = 0; i < 180; ++i) EXPECT_EQ(middle[i], i + 10);
    EXPECT_EQ(items[9], 9);
    EXPECT_EQ(items[190], 190);
  }
}

}  // namespace
