/*
 * Checks, through TTabrix's public calls alone, how the grid counts, numbers and sizes its
 * columns, rows and cells. Each test builds a fresh grid with no owner, runs a sequence of
 * setters, hides, deletes or sorts, and reads the counts back, so no state passes between tests.
 * Many expectations rest on the grid's starting shape, which the assertions show as five columns
 * and five rows with one fixed column and one fixed row. Hiding shifts the visible numbers, while
 * absolute numbers and the hidden lists keep every line, and the tests check the two views against
 * each other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/system/Exceptions.h"

namespace {

// SetColCount(0) is raised to one column, and a grid with a single column may fix none of it.
TEST(TabrixCounts, ClampsAndFixedCounts) {
  TTabrix grid(nullptr);
  grid.SetColCount(0);
  EXPECT_EQ(grid.GetColCount(), 1);
  EXPECT_EQ(grid.GetFixedCols(), 0);

  // Shrinking from 10 rows with 3 fixed to 2 rows leaves both rows fixed in TTabrix's count, while
  // the inherited TCustomGrid count stays 1; with no scrolling row left, the top row is -1 and no
  // row counts as visible.
  TTabrix rows(nullptr);
  rows.SetRowCount(10);
  rows.SetFixedRows(3);
  rows.SetRowCount(2);
  EXPECT_EQ(rows.GetFixedRows(), 2);
  EXPECT_EQ(rows.TCustomGrid::GetFixedRows(), 1);
  EXPECT_EQ(rows.GetTopRow(), -1);
  EXPECT_EQ(rows.GetVisibleRowCount(), 0);
  // With every row fixed there is no current cell.
  EXPECT_EQ(rows.GetRow(), -1);

  // Columns are cut harder than rows: 10 columns with 3 fixed shrunk to 2 keep only 1 fixed, so
  // one column still scrolls.
  TTabrix cols(nullptr);
  cols.SetColCount(10);
  cols.SetFixedCols(3);
  cols.SetColCount(2);
  EXPECT_EQ(cols.GetFixedCols(), 1);

  // An oversized fixed count is cut to fit: every row may be fixed, but fixed columns stop one
  // short of the column count.
  TTabrix fixed(nullptr);
  fixed.SetFixedRows(99);
  EXPECT_EQ(fixed.GetFixedRows(), fixed.GetRowCount());
  fixed.SetFixedCols(99);
  EXPECT_EQ(fixed.GetFixedCols(), fixed.GetColCount() - 1);
}

// With one column and one row, the column cannot be fixed but the row can, so the absolute counts
// read 0 and 1; after growing to five of each and fixing one column, the absolute count is 1
// again.
TEST(TabrixCounts, ShrinkingThroughTheFixedPartKeepsTheAbsoluteCountsTrue) {
  TTabrix grid(nullptr);
  grid.SetColCount(1);
  grid.SetRowCount(1);
  EXPECT_EQ(grid.GetAbsoluteFixedCols(), 0);
  EXPECT_EQ(grid.GetAbsoluteFixedRows(), 1);
  grid.SetColCount(5);
  grid.SetRowCount(5);
  grid.SetFixedCols(1);
  EXPECT_EQ(grid.GetAbsoluteFixedCols(), 1);
  // Column 1 is a normal column again: it reads normal-row attributes, not fixed ones.
  EXPECT_FALSE(grid.GetCols(1)->GetFixed());
  EXPECT_TRUE(grid.GetCols(0)->GetFixed());
}

// However the fixed band is set, the absolute fixed count takes in the lines it shows and the
// hidden lines among them, and no other line.
TEST(TabrixCounts, TheAbsoluteFixedCountFollowsTheBandOverHiddenLines) {
  // Each case runs its steps on a new default grid, which starts with one fixed column and one
  // fixed row, so the column expectation of 1 changes only where columns are touched.
  struct TCase {
    const char* Sequence;
    std::function<void(TTabrix&)> Steps;
    int AbsoluteFixedCols;
    int AbsoluteFixedRows;
  };
  // In the first case hidden row 0 lies before the row being fixed, giving 2; in the second,
  // visible rows 0 and 1 (absolute 0 and 2) are fixed with hidden row 1 between them, giving 3; in
  // the third the band is emptied, so the hidden row is not counted and the count is 0.
  const TCase cases[] = {
      {"setfixed(rows 0) hide(row 0) setfixed(rows 1)",
       [](TTabrix& G) {
         G.SetFixedRows(0);
         G.HideRow(0);
         G.SetFixedRows(1);
       },
       1, 2},
      {"hide(row 1) setfixed(rows 2)",
       [](TTabrix& G) {
         G.HideRow(1);
         G.SetFixedRows(2);
       },
       1, 3},
      {"setfixed(rows 2) hide(row 0) setfixed(rows 0)",
       [](TTabrix& G) {
         G.SetFixedRows(2);
         G.HideRow(0);
         G.SetFixedRows(0);
       },
       1, 0},
      {"hide(col 1) delete(col 0) headers(1)",
       [](TTabrix& G) {
         G.HideColumn(1);
         G.DeleteColumn(0);
         G.SetSpreadsheetHeaders(true);
       },
       2, 1},
      {"setfixed(cols 4) hide(col 2) colcount(2)",
       [](TTabrix& G) {
         // Four fixed columns of five, a hide, then a cut to two columns: the fixed part drops to
         // 1 so one column still scrolls, and the hidden column is not counted.
         G.SetFixedCols(4);
         G.HideColumn(2);
         G.SetColCount(2);
       },
       1, 1},
      {"setfixed(rows 4) hide(row 2) rowcount(1)",
       [](TTabrix& G) {
         G.SetFixedRows(4);
         G.HideRow(2);
         G.SetRowCount(1);
       },
       1, 1},
  };
  // Sequence is streamed into each failure message, so a failing case names itself.
  for (const TCase& c : cases) {
    TTabrix grid(nullptr);
    c.Steps(grid);
    EXPECT_EQ(grid.GetAbsoluteFixedCols(), c.AbsoluteFixedCols) << c.Sequence;
    EXPECT_EQ(grid.GetAbsoluteFixedRows(), c.AbsoluteFixedRows) << c.Sequence;
  }
}

// A visible row fixed on screen is a heading: it reads fixed and never sorts into the data.
TEST(TabrixCounts, ARowFixedPastAHiddenOneStaysAHeading) {
  // Column 1 holds 9, 8, 7, 6, 5 in rows 0 to 4. Hiding absolute row 1 (value 8) and fixing two
  // rows makes visible rows 0 and 1, holding 9 and 7, the headings; Sort then orders only the rows
  // below (6 and 5), so visible row 2 reads 5 while visible row 1 keeps 7.
  TTabrix grid(nullptr);
  grid.SetSortColumn(1);
  for (int row = 0; row < 5; ++row) grid.GetCells(1, row)->SetValue(Variant(9 - row));
  ASSERT_TRUE(grid.HideRow(1));
  grid.SetFixedRows(2);
  EXPECT_TRUE(grid.GetRows(1)->GetFixed());
  EXPECT_FALSE(grid.GetRows(2)->GetFixed());
  ASSERT_TRUE(grid.Sort());
  EXPECT_EQ(grid.GetCells(1, 1)->GetValue().AsInteger(), 7);
  EXPECT_EQ(grid.GetCells(1, 2)->GetValue().AsInteger(), 5);
}

// A merged cell that starts in the lines becoming fixed ends before the first scrolling line.
TEST(TabrixCounts, GrowingTheFixedPartCutsMergesAtItsEdge) {
  // Member pointers let one loop run the same check once for columns and once for rows.
  struct TCase {
    const char* Direction;
    void (TTabrixCell::*SetSpan)(uint16_t);
    uint16_t (TTabrixCell::*GetSpan)() const;
    void (TTabrix::*SetFixed)(int);
  };
  const TCase cases[] = {
      {"columns", &TTabrixCell::SetAddCols, &TTabrixCell::GetAddCols, &TTabrix::SetFixedCols},
      {"rows", &TTabrixCell::SetAddRows, &TTabrixCell::GetAddRows, &TTabrix::SetFixedRows},
  };
  for (const TCase& c : cases) {
    TTabrix grid(nullptr);
    grid.SetColCount(6);
    grid.SetRowCount(6);
    TTabrixCell* merged = grid.GetCells(1, 1);
    (merged->*c.SetSpan)(3);
    (grid.*c.SetFixed)(3);
    EXPECT_EQ((merged->*c.GetSpan)(), 1) << c.Direction;
  }
}

// The request is cut down to the limit the test expects, and shrinking back to 3 still works
// afterwards.
TEST(TabrixCounts, HugeCountIsClampedWithoutBuildingArrays) {
  TTabrix grid(nullptr);
  grid.SetColCount(0x7FFFFFFF);
  EXPECT_EQ(grid.GetColCount(), 0x7FFFFFD);
  grid.SetColCount(3);
  EXPECT_EQ(grid.GetColCount(), 3);
}

// Objects at column 4 and row 5, and line settings on column 5 and row 4, all lie outside a 4-by-4
// grid. After the cut and the regrowth to 6 by 6 they all read null, and ReadColumn and ReadRow
// return null for lines that hold no settings.
TEST(TabrixCounts, ShrinkingDeletesObjectsBeyondTheEnd) {
  TTabrix grid(nullptr);
  grid.SetColCount(6);
  grid.SetRowCount(6);
  TObject marker;
  grid.SetObjects(4, 1, &marker);
  grid.SetObjects(1, 5, &marker);
  grid.GetCols(5)->SetMinWidth(10);
  grid.GetRows(4)->SetMinHeight(5);
  grid.SetColCount(4);
  grid.SetRowCount(4);
  grid.SetColCount(6);
  grid.SetRowCount(6);
  EXPECT_EQ(grid.GetObjects(4, 1), nullptr);
  EXPECT_EQ(grid.GetObjects(1, 5), nullptr);
  EXPECT_EQ(grid.ReadColumn(5), nullptr);
  EXPECT_EQ(grid.ReadRow(4), nullptr);
}

// Of the five default columns, hiding column 2 leaves 4 visible, 1 hidden and 5 absolute;
// OnColumnHidden receives the hidden column's object, which keeps absolute number 2 and width 77.
TEST(TabrixHiding, HiddenColumnKeepsItsWidthAndNumbersShift) {
  TTabrix grid(nullptr);
  grid.SetColWidths(2, 77);
  TObject marker;
  grid.SetObjects(3, 0, &marker);
  TTabrixColumn* hiddenColumn = nullptr;
  grid.OnColumnHidden = [&](TObject*, TTabrixColumn* c) { hiddenColumn = c; };
  ASSERT_TRUE(grid.HideColumn(2));
  EXPECT_EQ(grid.GetColCount(), 4);
  EXPECT_EQ(grid.GetHiddenColCount(), 1);
  EXPECT_EQ(grid.GetAbsoluteColCount(), 5);
  ASSERT_NE(hiddenColumn, nullptr);
  EXPECT_EQ(hiddenColumn->GetAbsoluteNumber(), 2);
  EXPECT_EQ(hiddenColumn->GetWidth(), 77);  // the kept width
  // Visible column 2 is now absolute column 3.
  EXPECT_EQ(grid.ColumnAbsoluteNumber(2), 3);
  EXPECT_EQ(grid.GetCells(2, 0)->GetAbsoluteCol(), 3);
  EXPECT_EQ(grid.GetObjects(2, 0), &marker);
  // Absolute column 2 is hidden, so it has no visible number.
  EXPECT_EQ(grid.ColumnVisibleNumber(2), -1);
  // ShowHiddenColumn takes an index into the hidden list and returns the visible place the column
  // comes back to. The object set on absolute column 3 is found at visible 3 again, and once the
  // list is empty a second call returns -1.
  EXPECT_EQ(grid.ShowHiddenColumn(0), 2);
  EXPECT_EQ(grid.GetColWidths(2), 77);
  EXPECT_EQ(grid.GetColCount(), 5);
  EXPECT_EQ(grid.GetObjects(3, 0), &marker);
  EXPECT_EQ(grid.ShowHiddenColumn(0), -1);
}

// Column 1 is the only scrollable column, so it cannot be hidden, and indexes outside 0 to 1 are
// refused.
TEST(TabrixHiding, RefusalsAndFixedParts) {
  TTabrix grid(nullptr);
  grid.SetColCount(2);  // one fixed and one scrollable column
  EXPECT_FALSE(grid.HideColumn(1));
  EXPECT_FALSE(grid.HideColumn(5));
  EXPECT_FALSE(grid.HideColumn(-1));

  // Rows follow a different rule: the one scrollable row may be hidden, which leaves only fixed
  // row 0, and hiding that row is then refused.
  TTabrix rows(nullptr);
  rows.SetRowCount(2);
  EXPECT_TRUE(rows.HideRow(1));  // the only scrollable row may go while other rows stay
  EXPECT_EQ(rows.GetRowCount(), 1);
  EXPECT_FALSE(rows.HideRow(0));

  // Hiding column 0 of two fixed columns drops the visible fixed count to 1, while the absolute
  // count stays 2 because the hidden column still sits in the band; showing it again restores 2.
  TTabrix fixed(nullptr);
  fixed.SetFixedCols(2);
  ASSERT_TRUE(fixed.HideColumn(0));
  EXPECT_EQ(fixed.GetFixedCols(), 1);
  EXPECT_EQ(fixed.GetAbsoluteFixedCols(), 2);
  EXPECT_EQ(fixed.ShowHiddenColumn(0), 0);
  EXPECT_EQ(fixed.GetFixedCols(), 2);
}

// The same holds for a fixed row: the handler gets the object stored at hidden-list index 0,
// visible row 0 becomes absolute row 1, and showing the row restores both the fixed count and its
// 30-pixel height.
TEST(TabrixHiding, FixedRowHiddenAndShown) {
  TTabrix grid(nullptr);
  grid.SetFixedRows(2);
  TTabrixRow* hidden = nullptr;
  grid.OnRowHidden = [&](TObject*, TTabrixRow* r) { hidden = r; };
  grid.SetRowHeights(0, 30);
  ASSERT_TRUE(grid.HideRow(0));
  EXPECT_EQ(hidden, grid.GetHiddenRows(0));
  EXPECT_EQ(grid.GetFixedRows(), 1);
  EXPECT_EQ(grid.RowAbsoluteNumber(0), 1);
  EXPECT_EQ(grid.ShowHiddenRow(0), 0);
  EXPECT_EQ(grid.GetFixedRows(), 2);
  EXPECT_EQ(grid.GetRowHeights(0), 30);
}

// Span ids 2 and 1 on cell (1,1) make it cover columns 1 to 3 and rows 1 to 2, so (3,2) and (2,1)
// both return it and (4,1) finds nothing; the used-cell count of 1 shows that these lookups create
// no cell.
TEST(TabrixCells, MergedCellIsFoundAndNothingIsCreated) {
  TTabrix grid(nullptr);
  TTabrixCell* merged = grid.GetCells(1, 1);
  merged->SetSpanID1(2);
  merged->SetSpanID2(1);
  EXPECT_EQ(grid.GetCells(3, 2), merged);
  EXPECT_EQ(grid.ReadCell(2, 1), merged);
  EXPECT_EQ(grid.GetUsedCells()->GetCount(), 1);
  EXPECT_EQ(grid.ReadCell(4, 1), nullptr);
  // The default grid is 5 by 5, so index 5 and negative indexes throw EInvalidGridOperation for
  // cell, absolute-cell and object access alike.
  EXPECT_THROW(grid.GetCells(5, 0), EInvalidGridOperation);
  EXPECT_THROW(grid.GetCells(0, -1), EInvalidGridOperation);
  EXPECT_THROW(grid.GetAbsoluteCells(0, 5), EInvalidGridOperation);
  EXPECT_THROW(grid.GetObjects(5, 5), EInvalidGridOperation);
  // Reading objects never creates cells; writing null does not either.
  grid.SetObjects(4, 4, nullptr);
  EXPECT_EQ(grid.GetObjects(4, 4), nullptr);
  EXPECT_EQ(grid.GetUsedCells()->GetCount(), 1);
}

// Cells of a 4-by-4 grid are made in three orders: row by row, column by column, and backwards
// from (3,3). Every cell made is found again at its place, and exactly 16 cells exist.
TEST(TabrixCells, CellsAreFoundAgainWhicheverOrderTheyWereMadeIn) {
  constexpr int kSide = 4;
  const auto rowByRow = [](int I) { return std::pair(I % kSide, I / kSide); };
  const auto colByCol = [](int I) { return std::pair(I / kSide, I % kSide); };
  const auto backwards = [](int I) { return std::pair(kSide - 1 - I % kSide, kSide - 1 - I / kSide); };
  for (const auto& order :
       {std::function<std::pair<int, int>(int)>(rowByRow), std::function(colByCol), std::function(backwards)}) {
    TTabrix grid(nullptr);
    grid.SetColCount(kSide);
    grid.SetRowCount(kSide);
    std::map<std::pair<int, int>, TTabrixCell*> made;
    for (int i = 0; i < kSide * kSide; ++i) made[order(i)] = grid.GetAbsoluteCells(order(i).first, order(i).second);
    for (const auto& [place, cell] : made) EXPECT_EQ(grid.GetAbsoluteCells(place.first, place.second), cell);
    EXPECT_EQ(grid.GetUsedCells()->GetCount(), kSide * kSide);
  }
}

// The handler counts only changes to column 1 and fails if any event reports an unchanged size.
TEST(TabrixSizes, WidthLimitsAndTheDefaultShortcut) {
  TTabrix grid(nullptr);
  int changes = 0;
  grid.OnColumnWidthChanged = [&](TObject*, int index, int oldSize, int newSize) {
    if (index == 1) ++changes;
    EXPECT_NE(oldSize, newSize);
  };
  grid.GetCols(1)->SetMinWidth(40);
  changes = 0;
  // A request of 10 under the minimum of 40 is raised to 40, and a single event reports the
  // change.
  grid.SetColWidths(1, 10);
  EXPECT_EQ(grid.GetColWidths(1), 40);
  EXPECT_EQ(changes, 1);
  grid.SetColWidths(1, 40);  // unchanged: no event
  EXPECT_EQ(changes, 1);
  // A width array exists while column 1 differs from the default; with the minimum removed and the
  // width set to 64, the array is dropped.
  EXPECT_TRUE(grid.HasColWidthArray());
  grid.GetCols(1)->SetMinWidth(0);
  grid.SetColWidths(1, 64);
  EXPECT_FALSE(grid.HasColWidthArray());
  // A maximum of 50 caps the reported width at once, and a minimum above that maximum is refused,
  // so the minimum stays 0.
  grid.GetCols(2)->SetMaxWidth(50);
  EXPECT_EQ(grid.GetColWidths(2), 50);
  grid.GetCols(2)->SetMinWidth(60);  // refused: above the maximum
  EXPECT_EQ(grid.GetCols(2)->GetMinWidth(), 0);
  // Column 5 lies past the last column and row -1 is negative, so both calls throw; a negative
  // height is stored as 0.
  EXPECT_THROW(grid.GetColWidths(5), EInvalidGridOperation);
  EXPECT_THROW(grid.SetRowHeights(-1, 5), EInvalidGridOperation);
  grid.SetRowHeights(2, -5);
  EXPECT_EQ(grid.GetRowHeights(2), 0);
}

// Setting the default height to 20 raises row 1 from 10 and lowers empty row 2 from 40, but row 3
// keeps 40 because it holds a value; untouched row 4 takes the new default.
TEST(TabrixSizes, DefaultRowHeightRaisesLowRowsAndLowersEmptyHighRows) {
  TTabrix grid(nullptr);
  grid.SetRowHeights(1, 10);
  grid.SetRowHeights(2, 40);
  grid.GetCells(1, 3)->SetValue(Variant(u"x"));  // row 3 is not empty
  grid.SetRowHeights(3, 40);
  grid.SetDefaultRowHeight(20);
  EXPECT_EQ(grid.GetRowHeights(1), 20);
  EXPECT_EQ(grid.GetRowHeights(2), 20);
  EXPECT_EQ(grid.GetRowHeights(3), 40);
  EXPECT_EQ(grid.GetRowHeights(4), 20);
}

// Six columns, with the sort on column 2 and column 3 refusing to sort.
TEST(TabrixDelete, DeletingTheSortColumnMovesTheSort) {
  TTabrix grid(nullptr);
  grid.SetColCount(6);
  grid.SetSortColumn(2);
  grid.GetCols(3)->SetSortable(false);
  ASSERT_TRUE(grid.DeleteColumn(2));
  // The next accepted column to the right was 4, which the delete moved into place 3.
  EXPECT_EQ(grid.GetColCount(), 5);
  EXPECT_EQ(grid.GetSortColumn(), 3);

  // With the five default columns, a sort on the last column has nothing to its right, so it moves
  // left to column 3.
  TTabrix last(nullptr);
  last.SetSortColumn(4);
  ASSERT_TRUE(last.DeleteColumn(4));
  EXPECT_EQ(last.GetSortColumn(), 3);

  // A one-column grid refuses to delete its only column.
  TTabrix one(nullptr);
  one.SetColCount(1);
  EXPECT_FALSE(one.DeleteColumn(0));
}

// The sort stays with the column it names, or moves to the next one that accepts it when that
// column goes; the columns are told apart by the letter in their first row.
TEST(TabrixDelete, TheSortColumnStaysOnItsColumnThroughDeletesAndHides) {
  // Row 0 of the five default columns reads a to e. Removing sort column 2 moves the sort to d.
  // Removing column 1 shifts d from 3 to 2, and the sort follows it. Removing a column to the
  // right of the sort leaves it on c. Hiding the last column moves the sort left to d.
  struct TCase {
    const char* Sequence;
    int SortColumn;
    bool Hide;
    int Removed;
    const char* Expected;
  };
  const TCase cases[] = {
      {"sort(2) delete(col 2)", 2, false, 2, "d"}, {"sort(2) hide(col 2)", 2, true, 2, "d"},
      {"sort(3) delete(col 1)", 3, false, 1, "d"}, {"sort(3) hide(col 1)", 3, true, 1, "d"},
      {"sort(2) delete(col 4)", 2, false, 4, "c"}, {"sort(4) hide(col 4)", 4, true, 4, "d"},
  };
  for (const TCase& c : cases) {
    TTabrix grid(nullptr);
    for (int col = 0; col < grid.GetColCount(); ++col)
      grid.GetCells(col, 0)->SetValue(AnsiString(1, static_cast<char>('a' + col)));
    grid.SetSortColumn(c.SortColumn);
    ASSERT_TRUE(c.Hide ? grid.HideColumn(c.Removed) : grid.DeleteColumn(c.Removed)) << c.Sequence;
    // The sort column is read by its letter rather than its number, because the numbers shift with
    // each removal.
    EXPECT_EQ(grid.GetCells(grid.GetSortColumn(), 0)->GetValue().AsAnsiString(), c.Expected) << c.Sequence;
  }
}

// With no fixed column, deleting column 0 moves column 1's two cells into its place and drops the
// cell column 0 held, which leaves 2 used cells.
TEST(TabrixDelete, DeletingTheFirstColumnKeepsLiveCells) {
  TTabrix grid(nullptr);
  grid.SetFixedCols(0);
  TObject a;
  TObject b;
  grid.SetObjects(0, 0, &a);
  grid.SetObjects(1, 0, &b);
  grid.SetObjects(1, 1, &b);
  ASSERT_TRUE(grid.DeleteColumn(0));
  EXPECT_EQ(grid.GetObjects(0, 0), &b);
  EXPECT_EQ(grid.GetObjects(0, 1), &b);
  EXPECT_EQ(grid.GetUsedCells()->GetCount(), 2);
}

// Deleting one of two fixed columns leaves one fixed column in both counts, since no hidden column
// is involved.
TEST(TabrixDelete, DeletingAFixedColumnShrinksTheFixedPart) {
  TTabrix grid(nullptr);
  grid.SetFixedCols(2);
  ASSERT_TRUE(grid.DeleteColumn(0));
  EXPECT_EQ(grid.GetFixedCols(), 1);
  EXPECT_EQ(grid.GetAbsoluteFixedCols(), 1);
}

TEST(TabrixGeometry, CellRectLeavesOutTheGridLines) {
  TTabrix grid(nullptr);
  const TRect r = grid.CellRect(1, 1);
  // The base grid has no lines of its own: a cell's box holds its whole width and height, and
  // the control takes its own line off the right and bottom.
  EXPECT_EQ(r.Left, 64);
  EXPECT_EQ(r.Top, 17);
  EXPECT_EQ(r.Width(), 63);
  EXPECT_EQ(r.Height(), 16);
  // Span id 1 on cell (1,1) makes it cover columns 1 and 2. The rectangle asked for at (2,1)
  // therefore starts at 64 and is 127 wide: two 64-pixel columns less one line.
  TTabrixCell* merged = grid.GetCells(1, 1);
  merged->SetSpanID1(1);
  EXPECT_EQ(grid.CellRect(2, 1).Width(), 127);
  EXPECT_EQ(grid.CellRect(2, 1).Left, 64);
}

// Initialize puts the current cell on the first non-fixed cell, (1,1); once fixed cells may be
// selected, it goes to (0,0).
TEST(TabrixInitialize, FirstSelectableCell) {
  TTabrix grid(nullptr);
  grid.Initialize();
  EXPECT_EQ(grid.GetCol(), 1);
  EXPECT_EQ(grid.GetRow(), 1);
  grid.SetOptions(grid.GetOptions() + TTabrixOptions{tbxoSelectFixedCols, tbxoSelectFixedRows});
  grid.Initialize();
  EXPECT_EQ(grid.GetCol(), 0);
  EXPECT_EQ(grid.GetRow(), 0);
}

}  // namespace
