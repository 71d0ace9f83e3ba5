/*
 * Tests a grid's selection object through its own calls and the grid calls that drive it: empty
 * and single-cell shape, merged cells, counting and enumeration, removal events, inversion, row
 * deletion, row and column moves and permutations, range checks, loading, clearing and bulk
 * setters. Expected results are built as sets of cell positions, so a test does not depend on how
 * the selection splits its area into rectangles. TGridRect values are inclusive on every side,
 * while TRect values passed to Cells exclude their right column and bottom row. ClearingGrid
 * extends SelectionGrid and records which cells the clearing events report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/CellSets.h"
#include "platform/classes/ThreadList.h"
#include "platform/system/Exceptions.h"

namespace {

// Positions beyond this row force a limited region into its rectangle-list form.
constexpr int kListRows = 40000;

// Flattens the selection's region to rectangles and then to single positions, so two regions with
// the same cells compare equal however they are cut.
TCellSet SelectedCells(const TTabrixSelection& Selection) {
  TTabrixRects rects;
  Selection.GetRegion()->GetRects(rects);
  return CellsOf(rects);
}

// Builds the expected positions from half-open rectangles; overlapping rectangles add their shared
// positions once.
TCellSet Cells(std::initializer_list<TRect> Rects) {
  TCellSet cells;
  for (const TRect& r : Rects) AddCells(cells, r);
  return cells;
}

// GetCells makes the top-left cell if it is missing; the span values are extra columns and rows,
// so Merge(grid, 2, 2, 1, 1) covers columns 2..3 and rows 2..3.
void Merge(TTabrix& Grid, int Col, int Row, uint16_t AddCols, uint16_t AddRows) {
  TTabrixCell* cell = Grid.GetCells(Col, Row);
  cell->SetSpanID1(AddCols);
  cell->SetSpanID2(AddRows);
}

// A 10 x 12 grid with one fixed row and column, multi-select on.
struct SelectionGrid : ::testing::Test {
  TTabrix grid{nullptr};
  void SetUp() override {
    grid.SetColCount(10);
    grid.SetRowCount(12);
    grid.SetOptions(grid.GetOptions().Include(tbxoMultiSelect).Include(tbxoRangeSelect));
  }
  // Every fixture test works on the grid's own selection object, so grid calls and selection calls
  // see the same state.
  TTabrixSelection& Selection() { return *grid.GetSelectionObject(); }
};

TEST_F(SelectionGrid, ShapeOfEmptyAndSingleSelections) {
  // A left edge of -1 empties the selection, and GetRect then reports -1 on every side.
  Selection().Assign(TGridRect{-1, 0, 0, 0});
  EXPECT_EQ(Selection().GetRect(), (TGridRect{-1, -1, -1, -1}));
  EXPECT_FALSE(Selection().IsMultiple());
  // Seeded with a non-null value that is never dereferenced, so the check below shows IsSingleCell
  // writes nullptr for an empty selection.
  TTabrixCell* cell = reinterpret_cast<TTabrixCell*>(1);
  bool empty = false;
  EXPECT_FALSE(Selection().IsSingleCell(cell, empty));
  EXPECT_TRUE(empty);
  EXPECT_EQ(cell, nullptr);

  // One position: its cell is made on demand.
  Selection().Assign(TGridRect{3, 4, 3, 4});
  // ReadCell does not create cells, so the cell is still missing until IsSingleCell asks for it.
  EXPECT_EQ(grid.ReadCell(3, 4), nullptr);
  ASSERT_TRUE(Selection().IsSingleCell(cell, empty));
  EXPECT_FALSE(empty);
  EXPECT_EQ(cell, grid.ReadCell(3, 4));
  EXPECT_EQ(Selection().GetLeft(), 3);
  EXPECT_EQ(Selection().GetBottom(), 4);
}

TEST_F(SelectionGrid, IsSingleCellOverMergedAndPlainRectangles) {
  Merge(grid, 2, 2, 1, 1);
  TTabrixCell* merged = grid.ReadCell(2, 2);
  Selection().Assign(TGridRect{2, 2, 3, 3});
  TTabrixCell* cell = nullptr;
  bool empty = true;
  EXPECT_TRUE(Selection().IsSingleCell(cell, empty));
  EXPECT_EQ(cell, merged);
  EXPECT_FALSE(empty);

  // A rectangle with a position that has no cell object.
  Selection().Assign(TGridRect{5, 5, 6, 6});
  // Only (5, 5) gets a cell; the other three positions have none, which rules out a single cell.
  grid.GetCells(5, 5);
  EXPECT_FALSE(Selection().IsSingleCell(cell, empty));
  // Every position has a cell, but two different ones.
  Selection().Assign(TGridRect{2, 2, 4, 3});
  // The merged block and the two cells in column 4 cover every position, but they are three
  // different cells.
  grid.GetCells(4, 2);
  grid.GetCells(4, 3);
  EXPECT_FALSE(Selection().IsSingleCell(cell, empty));
  // Two rectangles are never a single cell.
  Selection().Assign(TGridRect{1, 1, 1, 1});
  Selection().AddGridRect(TGridRect{3, 5, 3, 5}, false, false);
  EXPECT_FALSE(Selection().IsSingleCell(cell, empty));
  EXPECT_TRUE(Selection().IsMultiple());
}

TEST_F(SelectionGrid, CountsAndContainsWithMergedCells) {
  Merge(grid, 2, 2, 1, 1);
  // Six positions, four of them one merged cell.
  Selection().Assign(TGridRect{2, 2, 4, 3});
  // GetCount counts positions (3 x 2 = 6); GetUniqueCount counts the merged block once plus (4, 2)
  // and (4, 3), giving 3.
  EXPECT_EQ(Selection().GetCount(), 6);
  EXPECT_EQ(Selection().GetUniqueCount(), 3);
  // Only part of the merged cell is selected: it still counts, once.
  Selection().Assign(TGridRect{3, 3, 4, 3});
  // (3, 3) lies in the merged block and (4, 3) is its own cell, so the unique count is 2.
  EXPECT_EQ(Selection().GetUniqueCount(), 2);
  EXPECT_TRUE(Selection().Contains(grid.ReadCell(2, 2)));
  TTabrixCell* plain = grid.GetCells(5, 3);
  TTabrixCell* outside = grid.GetCells(5, 4);
  Selection().Assign(TGridRect{5, 3, 5, 3});
  EXPECT_TRUE(Selection().Contains(plain));
  EXPECT_FALSE(Selection().Contains(outside));
  EXPECT_FALSE(Selection().Contains(grid.ReadCell(2, 2)));
}

TEST_F(SelectionGrid, EnumerationRunsRowByRowThroughTheRectangles) {
  Selection().Assign(TGridRect{4, 1, 5, 2});
  Selection().AddGridRect(TGridRect{1, 6, 1, 6}, false, false);
  // Enumeration runs left to right within each row of a rectangle before moving on to the next
  // rectangle.
  const std::vector<std::pair<int, int>> expected{{4, 1}, {5, 1}, {4, 2}, {5, 2}, {1, 6}};
  ASSERT_EQ(Selection().GetCount(), 5);
  for (int i = 0; i < 5; ++i) {
    const TTabrixCell* cell = Selection().GetCells(i);
    EXPECT_EQ(std::make_pair(cell->GetStartCol(), cell->GetStartRow()), expected[i]) << i;
  }
  // Index 5 equals the count, and both it and a negative index are out of range.
  EXPECT_THROW(Selection().GetCells(5), EInvalidGridOperation);
  EXPECT_THROW(Selection().GetCells(-1), EInvalidGridOperation);

  // A merged cell reaches the list once.
  Merge(grid, 4, 1, 1, 0);
  TThreadList list;
  Selection().CollectCells(list);
  // The items are copied while the list is locked, and the lock is released at once.
  const std::vector<void*> items = list.LockList();
  list.UnlockList();
  EXPECT_EQ(items,
            (std::vector<void*>{grid.ReadCell(4, 1), grid.ReadCell(4, 2), grid.ReadCell(5, 2), grid.ReadCell(1, 6)}));
}

TEST_F(SelectionGrid, RemoveCoordReportsEachCellOnce) {
  Merge(grid, 2, 2, 1, 1);
  Selection().Assign(TGridRect{1, 1, 5, 5});
  std::vector<std::pair<int, int>> reported;
  grid.OnCellDeselected = [&](TObject* Sender, int Col, int Row) {
    EXPECT_EQ(Sender, &grid);
    reported.emplace_back(Col, Row);
  };
  // (3, 3) lies in the block merged at (2, 2), so the whole block leaves the selection, reported
  // once by its top-left position: 25 - 4 = 21 positions remain.
  Selection().RemoveCoord(3, 3, true, false);
  EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{2, 2}}));
  EXPECT_EQ(SelectedCells(Selection()).count({2, 2}), 0u);
  EXPECT_EQ(SelectedCells(Selection()).count({3, 3}), 0u);
  EXPECT_EQ(Selection().GetCount(), 25 - 4);

  // Under row select the whole row goes, and every position of it is reported.
  reported.clear();
  grid.SetOptions(grid.GetOptions().Include(tbxoRowSelect));
  Selection().RemoveCoord(7, 5, true, false);
  // Nine reports, one for each of columns 1..9, the non-fixed columns of row 5.
  EXPECT_EQ(reported.size(), 9u);
  EXPECT_FALSE(Selection().IsRowSelected(5));
  // Without Fire nobody hears of it.
  reported.clear();
  Selection().RemoveCoord(1, 1, false, false);
  EXPECT_TRUE(reported.empty());
}

TEST_F(SelectionGrid, InvertSelectsTheRestOfTheSelectableArea) {
  Selection().Assign(TGridRect{2, 2, 9, 11});
  // Selected columns 2..9 of rows 2..11; the rest of the area is row 1 over columns 1..9 plus
  // column 1 over rows 2..11.
  EXPECT_TRUE(Selection().Invert());
  EXPECT_EQ(SelectedCells(Selection()), Cells({TRect{1, 1, 10, 2}, TRect{1, 2, 2, 12}}));
  // An empty selection inverts to the whole selectable area: columns 1..9, rows 1..11.
  Selection().Assign(TGridRect{-1, 0, 0, 0});
  Selection().Invert();
  EXPECT_EQ(SelectedCells(Selection()), Cells({TRect{1, 1, 10, 12}}));
}

TEST_F(SelectionGrid, DeleteRowClosesTheGap) {
  Selection().Assign(TGridRect{1, 2, 3, 5});
  // Rows 2..5 selected; deleting row 3 shifts rows 4 and 5 up, leaving rows 2..4.
  Selection().DeleteRow(3);
  EXPECT_EQ(SelectedCells(Selection()), Cells({TRect{1, 2, 4, 5}}));
}

// Moves row From to To in a plain model of selected rows.
std::set<int> MovedRows(const std::set<int>& Rows, int From, int To) {
  // Lists rows 0..max in order, takes From out and inserts it at To; each selected row's new
  // number is its index. Example: rows {1,3,4,5,8} with 5 -> 2 gives order 0,1,5,2,3,4,6,7,8, so
  // the rows become {1,2,4,5,8}.
  std::vector<int> order;
  // The upper bound covers From, To and the highest selected row, so the erase and insert stay
  // inside the vector.
  for (int r = 0; r <= std::max({From, To, Rows.empty() ? 0 : *Rows.rbegin()}); ++r) order.push_back(r);
  order.erase(order.begin() + From);
  order.insert(order.begin() + To, From);
  std::set<int> moved;
  for (size_t i = 0; i < order.size(); ++i)
    if (Rows.count(order[i])) moved.insert(static_cast<int>(i));
  return moved;
}

// Shifts each modelled row by Base and spans columns Left..Right-1.
TCellSet RowsAsCells(const std::set<int>& Rows, int Base, int Left, int Right) {
  TCellSet cells;
  for (int r : Rows) AddCells(cells, TRect{Left, Base + r, Right, Base + r + 1});
  return cells;
}

TEST(TabrixSelectionMoves, MoveRowShiftsOnceInBothForms) {
  TTabrix grid(nullptr);
  grid.SetColCount(6);
  grid.SetRowCount(kListRows + 20);
  // Region form near the top, rectangle-list form beyond the limit of a limited region.
  for (int base : {0, kListRows}) {
    for (auto [from, to] : {std::pair{5, 2}, std::pair{2, 5}, std::pair{1, 4}, std::pair{7, 1}, std::pair{3, 3}}) {
      const std::set<int> rows{1, 3, 4, 5, 8};
      TTabrixSelection selection(&grid, TGridRect{0, 0, 0, 0}, base == 0);
      // Empties the constructed selection so that only the rows added next are selected.
      selection.Assign(TGridRect{-1, 0, 0, 0});
      for (int r : rows) selection.AddGridRect(TGridRect{1, base + r, 3, base + r}, false, false);
      selection.MoveRow(base + from, base + to);
      EXPECT_EQ(SelectedCells(selection), RowsAsCells(MovedRows(rows, from, to), base, 1, 4))
          << "base " << base << " move " << from << "->" << to;
      // The selection must keep its form after the move: region mode only at base 0.
      EXPECT_EQ(selection.GetRegion()->InRegionMode(), base == 0);
    }
  }
  // Only row 5 selected: afterwards only row 2.
  TTabrixSelection selection(&grid, TGridRect{0, 5, 5, 5});
  selection.MoveRow(5, 2);
  EXPECT_EQ(SelectedCells(selection), Cells({TRect{0, 2, 6, 3}}));
}

TEST(TabrixSelectionMoves, MoveColumnShiftsOnce) {
  TTabrix grid(nullptr);
  grid.SetColCount(10);
  grid.SetRowCount(6);
  TTabrixSelection selection(&grid, TGridRect{5, 1, 5, 3});
  selection.AddGridRect(TGridRect{2, 4, 3, 4}, false, false);
  // Column 5 goes to 2 and columns 2..4 shift right: rows 1..3 land in column 2, and row 4's
  // columns 2..3 become 3..4.
  selection.MoveColumn(5, 2);
  EXPECT_EQ(SelectedCells(selection), Cells({TRect{2, 1, 3, 4}, TRect{3, 4, 5, 5}}));
  // Column 2 goes to 8 and columns 3..8 shift left: the first rectangle moves to column 8, and the
  // second returns to columns 2..3.
  selection.MoveColumn(2, 8);
  EXPECT_EQ(SelectedCells(selection), Cells({TRect{8, 1, 9, 4}, TRect{2, 4, 4, 5}}));
}

TEST(TabrixSelectionMoves, PermuteRowsCarriesEverySelectedRow) {
  TTabrix grid(nullptr);
  grid.SetColCount(6);
  grid.SetRowCount(kListRows + 20);
  for (int base : {0, kListRows}) {
    TTabrixSelection selection(&grid, TGridRect{1, base + 1, 2, base + 4}, base == 0);
    selection.AddGridRect(TGridRect{4, base + 6, 4, base + 6}, false, false);
    // Rows 1..6 reversed; row 0 and the rows after 6 stay.
    std::vector<int> newRowOf(base + 7);
    for (int r = 0; r < base + 7; ++r) newRowOf[r] = r;
    for (int r = 1; r <= 6; ++r) newRowOf[base + r] = base + 7 - r;
    selection.PermuteRows(newRowOf);
    EXPECT_EQ(SelectedCells(selection), Cells({TRect{1, base + 3, 3, base + 7}, TRect{4, base + 1, 5, base + 2}}))
        << base;
  }
}

TEST_F(SelectionGrid, SetSelectionChecksItsRange) {
  // Left is beyond right, so the request is refused.
  EXPECT_FALSE(grid.SetSelection(5, 2, 4, 3));
  EXPECT_FALSE(grid.SetSelection(2, 0, 4, 3));   // a fixed row
  EXPECT_FALSE(grid.SetSelection(0, 2, 4, 3));   // a fixed column
  EXPECT_FALSE(grid.SetSelection(2, 2, 10, 3));  // beyond the last column
  // Refused requests leave the fixture's starting selection at (1, 1).
  EXPECT_EQ(grid.GetSelectionObject()->GetRect(), (TGridRect{1, 1, 1, 1}));

  // A plain SetSelection replaces the selection and moves the current cell to its top-left corner.
  ASSERT_TRUE(grid.SetSelection(2, 3, 4, 5));
  EXPECT_EQ(Selection().GetRect(), (TGridRect{2, 3, 4, 5}));
  EXPECT_EQ(grid.GetCol(), 2);
  EXPECT_EQ(grid.GetRow(), 3);
  // SetSelectionEx adds a rectangle and moves the current column to it.
  ASSERT_TRUE(grid.SetSelectionEx(7, 8, 7, 9));
  EXPECT_EQ(SelectedCells(Selection()), Cells({TRect{2, 3, 5, 6}, TRect{7, 8, 8, 10}}));
  EXPECT_EQ(grid.GetCol(), 7);

  grid.SetOptions(grid.GetOptions().Include(tbxoSelectFixedRows));
  EXPECT_TRUE(grid.SetSelection(2, 0, 2, 0));

  grid.SetOptions(grid.GetOptions().Include(tbxoRowSelect));
  // Under row select the columns widen to every non-fixed column (1..9) and the current column
  // becomes 1.
  ASSERT_TRUE(grid.SetSelection(3, 4, 5, 6));
  EXPECT_EQ(Selection().GetRect(), (TGridRect{1, 4, 9, 6}));
  EXPECT_EQ(grid.GetCol(), 1);
}

TEST_F(SelectionGrid, SelectAllAndCurrentCell) {
  // SelectAll leaves fixed rows and columns out until an option includes them.
  grid.SelectAll();
  EXPECT_EQ(SelectedCells(Selection()), Cells({TRect{1, 1, 10, 12}}));
  grid.SetOptions(grid.GetOptions().Include(tbxoSelectFixedCols));
  grid.SelectAll();
  EXPECT_EQ(SelectedCells(Selection()), Cells({TRect{0, 1, 10, 12}}));

  TTabrixCell* current = grid.GetCells(grid.GetCol(), grid.GetRow());
  EXPECT_TRUE(grid.IsCurrentCell(current));
  EXPECT_FALSE(grid.IsCurrentCell(grid.GetCells(5, 5)));
  // A null cell is never the current cell.
  EXPECT_FALSE(grid.IsCurrentCell(nullptr));
}

// With every row fixed there is no current row, so a row-select grid selects nothing.
TEST(TabrixRowSelect, AGridOfFixedRowsOnlyHasAnEmptySelection) {
  TTabrix grid(nullptr);
  grid.SetOptions(grid.GetOptions().Include(tbxoRowSelect));
  // Hides and deletes rows until every remaining row is fixed, which the assertion below confirms.
  grid.HideRow(1);
  grid.HideRow(0);
  grid.DeleteRow(0);
  grid.HideRow(1);
  grid.DeleteRow(0);
  grid.SetFixedRows(2);
  ASSERT_EQ(grid.GetFixedRows(), grid.GetRowCount());
  TTabrixSelection& selection = *grid.GetSelectionObject();
  EXPECT_EQ(selection.GetCount(), 0);
  EXPECT_EQ(selection.GetRect(), (TGridRect{-1, -1, -1, -1}));
  // Setting a colour on an empty selection must pass quietly, while the clipboard calls report
  // false.
  selection.SetColor(0xFF);
  EXPECT_FALSE(selection.CopyToClipboard());
  EXPECT_FALSE(selection.CutToClipboard());
  EXPECT_THROW(selection.GetCells(0), EInvalidGridOperation);
}

TEST_F(SelectionGrid, TopRowOnlyTakesScrollableRows) {
  // Row 0 is fixed and row 12 is past the last row, so both later calls leave the top row at 5.
  grid.SetTopRow(5);
  EXPECT_EQ(grid.GetTopRow(), 5);
  grid.SetTopRow(0);
  EXPECT_EQ(grid.GetTopRow(), 5);
  grid.SetTopRow(12);
  EXPECT_EQ(grid.GetTopRow(), 5);
}

TEST_F(SelectionGrid, CheckSelectionStandsAsideWhileSettingsLoad) {
  grid.SetSelection(2, 2, 3, 3);
  grid.SetSelectionEx(6, 6, 6, 6);
  // While settings load, CheckSelection leaves both rectangles even though multi-select is off;
  // afterwards only the last added rectangle stays.
  grid.SetLoadingSettings(true);
  grid.SetOptions(grid.GetOptions().Exclude(tbxoMultiSelect));
  grid.CheckSelection();
  EXPECT_EQ(SelectedCells(Selection()), Cells({TRect{2, 2, 4, 4}, TRect{6, 6, 7, 7}}));
  grid.SetLoadingSettings(false);
  grid.CheckSelection();
  EXPECT_EQ(SelectedCells(Selection()), Cells({TRect{6, 6, 7, 7}}));
}

TEST_F(SelectionGrid, LoadedWalksToTheFirstAcceptedCell) {
  grid.SetLoadedEvents(TTabrixLoadedEvents{leOnSelectCell, leOnClick});
  int clicks = 0;
  grid.OnClick = [&](TObject*) { ++clicks; };
  // Only (2, 3) is accepted, so Loaded walks on from the current cell until it reaches that
  // position.
  grid.OnSelectCell = [](TObject*, int Col, int Row, bool& CanSelect) { CanSelect = Col == 2 && Row == 3; };
  grid.BeginLoading();
  grid.Loaded();
  EXPECT_EQ(grid.GetCol(), 2);
  EXPECT_EQ(grid.GetRow(), 3);
  EXPECT_EQ(Selection().GetRect(), (TGridRect{2, 3, 2, 3}));
  EXPECT_EQ(clicks, 1);

  // No cell is accepted: the walk ends at the grid's end and the current cell stays.
  grid.OnSelectCell = [](TObject*, int, int, bool& CanSelect) { CanSelect = false; };
  grid.BeginLoading();
  grid.Loaded();
  EXPECT_EQ(grid.GetCol(), 2);
  EXPECT_EQ(grid.GetRow(), 3);
  EXPECT_EQ(clicks, 2);
}

}  // namespace

namespace {

struct ClearingGrid : SelectionGrid {
  std::vector<std::pair<int, int>> asked;
  std::vector<std::pair<int, int>> cleared;
  void SetUp() override {
    SelectionGrid::SetUp();
    // The handler never changes the flag, so each cell asked about may be cleared.
    grid.OnClearCell = [this](TObject*, int Col, int Row, bool&) { asked.emplace_back(Col, Row); };
    grid.OnCellCleared = [this](TObject*, int Col, int Row) { cleared.emplace_back(Col, Row); };
  }
};

TEST_F(ClearingGrid, ReadOnlyCellsStayUnlessIgnored) {
  grid.GetCells(1, 1)->SetValue(Variant(5));
  grid.GetCells(2, 1)->SetValue(Variant("locked"));
  grid.GetCells(2, 1)->SetReadOnly(true);
  Selection().Assign(TGridRect{1, 1, 3, 1});
  // The read-only cell is skipped and (3, 1) has no cell, so only (1, 1) is asked about and
  // reported.
  Selection().ClearOnDel();
  EXPECT_EQ(grid.ReadCell(1, 1)->GetValue().Type(), varEmpty);
  EXPECT_EQ(grid.ReadCell(2, 1)->GetValue().AsAnsiString(), "locked");
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(cleared, asked);
  // Clear reports false, whatever it cleared.
  EXPECT_FALSE(Selection().Clear(true));
  EXPECT_EQ(grid.ReadCell(2, 1)->GetValue().Type(), varEmpty);
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(ClearingGrid, CheckBoxesAreUntickedAndEmptyCellsNotReported) {
  TTabrixCell* unticked = grid.GetCells(1, 2);
  unticked->SetCheckBox(true);
  TTabrixCell* ticked = grid.GetCells(2, 2);
  ticked->SetCheckBox(true);
  ticked->SetCheckBoxChecked(true);
  // Neither the empty cell nor the unticked box is asked about; only the ticked box has something
  // to clear.
  grid.GetCells(3, 2);  // an empty cell
  Selection().Assign(TGridRect{1, 2, 3, 2});
  Selection().ClearOnDel();
  EXPECT_FALSE(ticked->GetCheckBoxChecked());
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 2}}));

  // A ticked check-box column ticks cells that do not exist: they are made and unticked.
  grid.GetCols(5)->SetCheckBox(true);
  grid.GetCols(5)->SetCheckBoxChecked(true);
  Selection().Assign(TGridRect{5, 3, 5, 4});
  Selection().ClearOnDel();
  ASSERT_NE(grid.ReadCell(5, 4), nullptr);
  EXPECT_FALSE(grid.ReadCell(5, 3)->GetCheckBoxChecked());
  EXPECT_FALSE(grid.ReadCell(5, 4)->GetCheckBoxChecked());
  EXPECT_EQ(grid.ReadCell(5, 6), nullptr);
}

TEST_F(ClearingGrid, ApplicationMayRefuseEvenByRaising) {
  grid.GetCells(1, 1)->SetValue(Variant(1));
  grid.GetCells(1, 2)->SetValue(Variant(2));
  // Row 1 refuses through the flag and row 2 by raising; the exception does not escape ClearOnDel,
  // and both values stay.
  grid.OnClearCell = [](TObject*, int, int Row, bool& CanClear) {
    if (Row == 1)
      CanClear = false;
    else
      throw Exception("no");
  };
  grid.OnCellCleared = [this](TObject*, int Col, int Row) { cleared.emplace_back(Col, Row); };
  Selection().Assign(TGridRect{1, 1, 1, 2});
  Selection().ClearOnDel();
  EXPECT_EQ(grid.ReadCell(1, 1)->GetValue().AsInteger(), 1);
  EXPECT_EQ(grid.ReadCell(1, 2)->GetValue().AsInteger(), 2);
  EXPECT_TRUE(cleared.empty());
  // The report of one cell is the value's going, not a tick's.
  grid.OnClearCell = nullptr;
  // True while there is a value to remove; the second call finds nothing and returns false.
  EXPECT_TRUE(Selection().ClearCellContents(grid.ReadCell(1, 1)));
  EXPECT_FALSE(Selection().ClearCellContents(grid.ReadCell(1, 1)));
}

// Bulk setters create a cell for every selected position that lacks one, while unselected
// positions such as (4, 2) stay without a cell.
TEST_F(SelectionGrid, BulkSettersReachEverySelectedCell) {
  Selection().Assign(TGridRect{2, 2, 3, 3});
  Selection().AddGridRect(TGridRect{6, 7, 6, 7}, false, false);
  Selection().SetColor(clRed);
  Selection().SetValue(Variant(u"x"));
  Selection().SetReadOnly(true);
  for (auto [col, row] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}, {6, 7}}) {
    const TTabrixCell* cell = grid.ReadCell(col, row);
    ASSERT_NE(cell, nullptr) << col << "," << row;
    EXPECT_EQ(cell->GetColor(), clRed);
    EXPECT_EQ(cell->GetValue().AsAnsiString(), "x");
    EXPECT_TRUE(cell->GetReadOnly());
  }
  EXPECT_EQ(grid.ReadCell(4, 2), nullptr);
}

}  // namespace
