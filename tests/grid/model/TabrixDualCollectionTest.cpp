#include "grid/model/TabrixDualCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "platform/system/Exceptions.h"
#include "platform/system/Ownership.h"

namespace {

// A cell stand-in that knows whether it is still alive.
class TTrackedCell : public TTabrixDualCollectionItem {
 public:
  TTrackedCell(TTabrixDualCollection* ACollection, std::set<const TTabrixDualCollectionItem*>* ALive)
      : TTabrixDualCollectionItem(ACollection), FLive(ALive) {
    FLive->insert(this);
  }
  ~TTrackedCell() override { FLive->erase(this); }

 private:
  std::set<const TTabrixDualCollectionItem*>* FLive;
};

struct TCells {
  TCells() : Items(nullptr, nullptr, [this](TTabrixDualCollection* c) { return MakeOwned<TTrackedCell>(c, &Live); }) {}
  std::set<const TTabrixDualCollectionItem*> Live;
  TTabrixDualCollection Items;

  TTabrixDualCollectionItem* At(int col, int row) const {
    TTabrixDualCollectionItem* item = nullptr;
    int index = 0;
    return Items.FindItemID(col, row, item, index) ? item : nullptr;
  }
  TTabrixDualCollectionItem* Put(int col, int row) {
    TTabrixDualCollectionItem* item = nullptr;
    int index = 0;
    if (Items.FindItemID(col, row, item, index)) return item;
    return Items.Add(col, row, index);
  }
  std::vector<std::pair<int, int>> Keys() const {
    std::vector<std::pair<int, int>> keys;
    for (int i = 0; i < Items.GetCount(); ++i) keys.emplace_back(Items.GetItem(i)->GetID(), Items.GetItem(i)->GetID2());
    return keys;
  }
};

using TKeys = std::vector<std::pair<int, int>>;

}  // namespace

TEST(TabrixDualCollectionTest, FindAndAddInBothOrders) {
  TCells c;
  int index = -1;
  TTabrixDualCollectionItem* item = nullptr;
  EXPECT_FALSE(c.Items.FindItemID(0, 0, item, index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(c.Items.GetHighestID1(), -1);

  // Growing down a column and across the first row appends at the end.
  c.Put(0, 0);
  c.Put(0, 1);
  c.Put(1, 0);
  EXPECT_EQ(c.Keys(), (TKeys{{0, 0}, {0, 1}, {1, 0}}));
  EXPECT_FALSE(c.Items.GetSortByID2());
  // A cell inserted inside the list below the lowest row flips to row order, which puts it last.
  c.Put(0, 2);
  EXPECT_TRUE(c.Items.GetSortByID2());
  EXPECT_EQ(c.Keys(), (TKeys{{0, 0}, {1, 0}, {0, 1}, {0, 2}}));
  EXPECT_EQ(c.Items.GetHighestID1(), 1);
  EXPECT_EQ(c.Items.GetHighestID2(), 2);
  // Inside the list without passing the highest column: no flip.
  c.Put(1, 1);
  EXPECT_TRUE(c.Items.GetSortByID2());
  EXPECT_EQ(c.Keys(), (TKeys{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}));
  EXPECT_TRUE(c.Items.FindItemID(1, 1, item, index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(c.Items.FindItemID(2, 1, item, index));
  EXPECT_EQ(index, 4);

  EXPECT_THROW(c.Items.Add(-1, 0, 0), ERangeError);
  EXPECT_THROW(c.Items.Add(0, 9, 7), EListError);
  EXPECT_EQ(c.Items.GetCount(), 5);
}

TEST(TabrixDualCollectionTest, DeletingAColumnOfManyCellsTakesTheBulkPath) {
  // Built so that no insertion flips the order on its own.
  TCells c;
  c.Items.SetSortByID2(true);
  for (int row = 0; row < 5; ++row) c.Put(4, row);
  for (int row = 0; row < 25; ++row) c.Put(3, row);
  ASSERT_TRUE(c.Items.GetSortByID2());
  c.Items.DeleteID1(3);
  EXPECT_EQ(c.Items.GetCount(), 5);
  EXPECT_EQ(c.Live.size(), 5u);
  // The bulk path leaves the list in column order.
  EXPECT_FALSE(c.Items.GetSortByID2());
  EXPECT_EQ(c.Keys(), (TKeys{{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}));
  EXPECT_EQ(c.Items.GetHighestID1(), 3);
  EXPECT_EQ(c.Items.GetHighestID2(), 4);

  // Ten deletions are freed at once and keep the order as it was.
  TCells few;
  few.Items.SetSortByID2(true);
  few.Put(1, 0);
  for (int row = 0; row < 10; ++row) few.Put(0, row);
  ASSERT_TRUE(few.Items.GetSortByID2());
  few.Items.DeleteID1(0);
  EXPECT_TRUE(few.Items.GetSortByID2());
  EXPECT_EQ(few.Keys(), (TKeys{{0, 0}}));
  few.Put(1, 0);
  for (int row = 1; row <= 10; ++row) few.Put(0, row);
  ASSERT_TRUE(few.Items.GetSortByID2());
  few.Items.DeleteID1(0);  // eleven cells: the bulk path
  EXPECT_FALSE(few.Items.GetSortByID2());
  EXPECT_EQ(few.Keys(), (TKeys{{0, 0}}));

  // Rows: the bulk path leaves row order.
  TCells rows;
  rows.Put(0, 5);
  for (int col = 0; col < 12; ++col) rows.Put(col, 2);
  ASSERT_FALSE(rows.Items.GetSortByID2());
  rows.Items.DeleteID2(2);
  EXPECT_TRUE(rows.Items.GetSortByID2());
  EXPECT_EQ(rows.Keys(), (TKeys{{0, 4}}));
  EXPECT_EQ(rows.Live.size(), 1u);
}

TEST(TabrixDualCollectionTest, DeletingTheFirstColumnAndRow) {
  // The first cell of the list sits at index 0 in column 0: deleting that column must free it
  // and no other.
  TCells c;
  c.Put(0, 0);
  c.Put(1, 0);
  c.Put(1, 1);
  const TTabrixDualCollectionItem* second = c.At(1, 0);
  c.Items.DeleteID1(0);
  EXPECT_EQ(c.Keys(), (TKeys{{0, 0}, {0, 1}}));
  EXPECT_EQ(c.At(0, 0), second);
  EXPECT_EQ(c.Live.size(), 2u);
  c.Items.DeleteID2(0);
  EXPECT_EQ(c.Keys(), (TKeys{{0, 0}}));
  EXPECT_EQ(c.Live.size(), 1u);
}

TEST(TabrixDualCollectionTest, DeletingColumnsThroughMergedCells) {
  TCells c;
  TTabrixDualCollectionItem* merged = c.Put(2, 1);
  merged->SetSpanID1(2);
  c.Items.DeleteID1(2);
  EXPECT_EQ(c.At(2, 1), merged);
  EXPECT_EQ(merged->GetSpan1(), 1);
  c.Items.DeleteID1(3);  // the last covered column
  EXPECT_EQ(merged->GetSpan1(), 0);
  EXPECT_TRUE(c.Items.GetSpanList().empty());

  // A cell that spans rows only goes with its column, and leaves the span list.
  TCells tall;
  tall.Put(2, 0)->SetSpanID2(2);
  tall.Put(3, 0);
  tall.Items.DeleteID1(2);
  EXPECT_EQ(tall.Keys(), (TKeys{{2, 0}}));
  EXPECT_TRUE(tall.Items.GetSpanList().empty());
  // The same for a row with a cell that spans columns only.
  TCells wide;
  wide.Put(0, 4)->SetSpanID1(3);
  wide.Items.DeleteID2(4);
  EXPECT_EQ(wide.Items.GetCount(), 0);
  EXPECT_TRUE(wide.Items.GetSpanList().empty());

  // A kept merge whose neighbour closes up onto a lower row keeps the list in order.
  TCells order;
  order.Put(1, 5)->SetSpanID1(1);
  order.Put(2, 3);
  order.Items.DeleteID1(1);
  EXPECT_EQ(order.Keys(), (TKeys{{1, 3}, {1, 5}}));

  // A cell hidden under a merge that closes up onto the merge's own key goes.
  TCells under;
  TTabrixDualCollectionItem* top = under.Put(0, 0);
  top->SetSpanID1(2);
  under.Put(1, 0);  // left under the merge
  under.Items.DeleteID1(0);
  EXPECT_EQ(under.Keys(), (TKeys{{0, 0}}));
  EXPECT_EQ(under.At(0, 0), top);
  EXPECT_EQ(top->GetSpan1(), 1);
}

TEST(TabrixDualCollectionTest, SpansSwallowCells) {
  TCells c;
  TTabrixDualCollectionItem* merged = c.Put(1, 1);
  for (auto [col, row] : TKeys{{2, 1}, {3, 1}, {2, 2}, {4, 1}, {1, 2}, {1, 3}}) c.Put(col, row);
  merged->SetSpanID2(1);  // swallows (1,2)
  EXPECT_EQ(c.At(1, 2), nullptr);
  merged->SetSpanID1(2);  // swallows (2,1), (3,1) and (2,2)
  c.Items.SetSortByID2(false);
  EXPECT_EQ(c.Keys(), (TKeys{{1, 1}, {1, 3}, {4, 1}}));
  EXPECT_EQ(c.Items.GetSpanList(), (std::vector<TTabrixDualCollectionItem*>{merged}));
  merged->SetSpanID1(0);
  EXPECT_EQ(c.Items.GetCount(), 3);  // nothing comes back
  EXPECT_EQ(c.Items.GetSpanList().size(), 1u);
  merged->SetSpanID2(0);
  EXPECT_TRUE(c.Items.GetSpanList().empty());

  // A wide span over a short list scans the list instead of every position.
  TCells sparse;
  TTabrixDualCollectionItem* wide = sparse.Put(0, 0);
  sparse.Put(5, 0);
  sparse.Put(60000, 0);
  sparse.Put(5, 1);
  wide->SetSpanID1(60000);
  EXPECT_EQ(sparse.Keys(), (TKeys{{0, 0}, {5, 1}}));
  EXPECT_EQ(sparse.Items.GetHighestID1(), 5);
}

TEST(TabrixDualCollectionTest, MovingAColumn) {
  TCells c;
  for (int col = 0; col <= 6; ++col) c.Put(col, 0);
  TTabrixDualCollectionItem* mover = c.At(2, 0);
  const TTabrixDualCollectionItem* three = c.At(3, 0);
  const TTabrixDualCollectionItem* five = c.At(5, 0);
  TTabrixDualCollectionItem* spanning = c.Put(2, 3);
  spanning->SetSpanID1(1);
  spanning->SetSpanID2(1);
  c.Items.MoveID1(2, 5, 6, 9);
  EXPECT_EQ(c.At(5, 0), mover);
  EXPECT_EQ(c.At(2, 0), three);
  EXPECT_EQ(c.At(4, 0), five);
  EXPECT_EQ(spanning->GetID(), 5);
  EXPECT_EQ(spanning->GetSpan1(), 0);
  EXPECT_EQ(spanning->GetSpan2(), 1);
  EXPECT_EQ(c.Items.GetHighestID1(), 6);
  EXPECT_EQ(c.Items.GetHighestID2(), 3);

  // Rows: a merge moved below a cell in its own first column is cut before it.
  TCells r;
  TTabrixDualCollectionItem* merged = r.Put(0, 0);
  merged->SetSpanID2(3);
  r.Put(0, 5);
  r.Items.MoveID2(5, 2, 3, 5);
  EXPECT_EQ(merged->GetSpan2(), 1);
}

TEST(TabrixDualCollectionTest, CheckAllSpans) {
  TCells c;
  TTabrixDualCollectionItem* a = c.Put(0, 0);
  a->SetSpanID1(5);
  a->SetSpanID2(5);
  c.Items.CheckAllSpans(3, 9, TGridAxis::Col);  // cut to the last column
  EXPECT_EQ(a->GetSpan1(), 3);
  EXPECT_EQ(a->GetSpan2(), 5);
  c.Put(2, 0);  // a cell in the first row stands in the way
  c.Put(0, 4);  // and one in the first column
  c.Items.CheckAllSpans(3, 9, TGridAxis::Col);
  EXPECT_EQ(a->GetSpan1(), 1);
  EXPECT_EQ(a->GetSpan2(), 3);
  c.Items.CheckAllSpans(0, 0, TGridAxis::Col);
  EXPECT_TRUE(c.Items.GetSpanList().empty());

  // B starts inside A's columns above A and reaches A's first row: A ends before B. B, met
  // second, no longer crosses the shortened A and keeps its span.
  TCells x;
  TTabrixDualCollectionItem* wide = x.Put(0, 2);
  wide->SetSpanID1(4);
  TTabrixDualCollectionItem* tall = x.Put(2, 0);
  tall->SetSpanID2(3);
  x.Items.CheckAllSpans(10, 10, TGridAxis::Col);
  EXPECT_EQ(wide->GetSpan1(), 1);
  EXPECT_EQ(tall->GetSpan2(), 3);
  // Symmetrically for rows: B starts inside A's rows left of A and reaches A's first column.
  TCells y;
  TTabrixDualCollectionItem* high = y.Put(2, 0);
  high->SetSpanID2(4);
  TTabrixDualCollectionItem* broad = y.Put(0, 2);
  broad->SetSpanID1(3);
  y.Items.CheckAllSpans(10, 10, TGridAxis::Col);
  EXPECT_EQ(high->GetSpan2(), 1);
  EXPECT_EQ(broad->GetSpan1(), 3);

  // A cell inside a merge, off its first row and column, ends the span along the axis that
  // moved, before the nearest such cell.
  TCells z;
  TTabrixDualCollectionItem* block = z.Put(1, 1);
  block->SetSpanID1(4);
  block->SetSpanID2(4);
  z.Put(4, 2);
  z.Put(3, 4);
  z.Items.CheckAllSpans(10, 10, TGridAxis::Col);
  EXPECT_EQ(block->GetSpan1(), 1);
  EXPECT_EQ(block->GetSpan2(), 4);
  block->SetSpanID1(4);  // swallows both cells
  z.Put(2, 3);
  z.Items.CheckAllSpans(10, 10, TGridAxis::Row);
  EXPECT_EQ(block->GetSpan1(), 4);
  EXPECT_EQ(block->GetSpan2(), 1);
  EXPECT_EQ(z.Live.size(), 2u);
}

TEST(TabrixDualCollectionTest, MakeListID1AndID2) {
  TCells c;
  for (auto [col, row] : TKeys{{1, 1}, {1, 3}, {1, 4}, {1, 7}, {2, 0}, {0, 5}}) c.Put(col, row);
  c.Items.SetSortByID2(true);
  int first = 0;
  int last = 0;
  const auto& list = c.Items.MakeListID1(1, 2, 6, first, last);
  EXPECT_FALSE(c.Items.GetSortByID2());
  ASSERT_EQ(last - first, 1);
  EXPECT_EQ(static_cast<TTabrixDualCollectionItem*>(list[first]), c.At(1, 3));
  EXPECT_EQ(static_cast<TTabrixDualCollectionItem*>(list[last]), c.At(1, 4));
  c.Items.MakeListID1(1, 3, 7, first, last);
  EXPECT_EQ(last - first, 2);
  c.Items.MakeListID1(1, 5, 6, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, -1);
  c.Items.MakeListID1(3, 0, 9, first, last);
  EXPECT_EQ(last, -1);

  const auto& rows = c.Items.MakeListID2(5, 0, 0, first, last);
  EXPECT_TRUE(c.Items.GetSortByID2());
  ASSERT_EQ(first, last);
  EXPECT_EQ(static_cast<TTabrixDualCollectionItem*>(rows[first]), c.At(0, 5));
}

// Each search starts where the one before ended; wherever that was, it ends where a bisection of
// the whole list ends.
TEST(TabrixDualCollectionTest, SearchesFindWhatBisectionFinds) {
  for (bool byRows : {false, true}) {
    TCells c;
    std::set<std::pair<int, int>> keys;
    std::mt19937 random(byRows ? 5 : 9);
    while (keys.size() < 3000) keys.insert({static_cast<int>(random() % 90), static_cast<int>(random() % 90)});
    for (auto [col, row] : keys) c.Put(col, row);
    c.Items.SetSortByID2(byRows);
    std::vector<std::pair<int, int>> ordered;
    for (int i = 0; i < c.Items.GetCount(); ++i) {
      const TTabrixDualCollectionItem* item = c.Items.GetItem(i);
      ordered.push_back(byRows ? std::make_pair(item->GetID2(), item->GetID())
                               : std::make_pair(item->GetID(), item->GetID2()));
    }
    for (int n = 0; n < 4000; ++n) {
      const int col = static_cast<int>(random() % 95) - 2;
      const int row = n % 7 == 0 ? 0 : static_cast<int>(random() % 95) - 2;
      const auto key = byRows ? std::make_pair(row, col) : std::make_pair(col, row);
      const int expected = static_cast<int>(std::lower_bound(ordered.begin(), ordered.end(), key) - ordered.begin());
      TTabrixDualCollectionItem* item = nullptr;
      int index = -1;
      const bool found = c.Items.FindItemID(col, row, item, index);
      ASSERT_EQ(index, expected) << col << "," << row;
      ASSERT_EQ(found, keys.count({col, row}) == 1);
      ASSERT_EQ(item, found ? c.Items.GetItem(index) : nullptr);
    }
  }
}

// A store kept column by column read row by row, as a file is saved: each search starts where
// the last one in its column ended, and still finds what a bisection of the list finds after
// every kind of change between the reads (cells added and freed, blocks split and joined, lines
// inserted, deleted and moved, the order turned and turned back, the items copied in).
TEST(TabrixDualCollectionTest, ReadingAcrossTheOrderFindsWhatBisectionFinds) {
  constexpr int kCols = 12;
  constexpr int kRows = 400;
  TCells c;
  std::mt19937 random(2614);
  for (int col = 0; col < kCols; ++col) {
    for (int row = 0; row < kRows; ++row) {
      if (random() % 8 != 0) c.Put(col, row);
    }
  }
  // Reads the cells of 30 lines across the order: row by row while it is kept column by column
  // (a cell added past the last row turns it), column by column while it is kept row by row.
  const auto readAcross = [&] {
    const bool byRows = c.Items.GetSortByID2();
    TKeys ordered;
    for (const auto& [col, row] : c.Keys()) ordered.emplace_back(byRows ? row : col, byRows ? col : row);
    const int across = byRows ? kCols : kRows;
    const int along = byRows ? kRows : kCols;
    const int first = static_cast<int>(random() % across);
    for (int minor = first; minor < first + 30; ++minor) {
      for (int major = -1; major <= along; ++major) {
        const int col = byRows ? minor : major;
        const int row = byRows ? major : minor;
        const auto at = std::lower_bound(ordered.begin(), ordered.end(), std::make_pair(major, minor));
        TTabrixDualCollectionItem* item = nullptr;
        int index = -1;
        const bool found = c.Items.FindItemID(col, row, item, index);
        ASSERT_EQ(index, at - ordered.begin()) << col << "," << row;
        ASSERT_EQ(found, at != ordered.end() && *at == std::make_pair(major, minor)) << col << "," << row;
        ASSERT_EQ(item, found ? c.Items.GetItem(index) : nullptr);
      }
    }
  };
  const auto freeCell = [&](int Col, int Row) {
    TTabrixDualCollectionItem* item = nullptr;
    int index = 0;
    if (c.Items.FindItemID(Col, Row, item, index)) c.Items.Delete(index);
  };
  const struct {
    const char* Change;
    std::function<void()> Make;
  } changes[] = {
      {"cells added in the middle of columns",
       [&] {
         for (int i = 0; i < 200; ++i) c.Put(static_cast<int>(random() % kCols), static_cast<int>(random() % kRows));
       }},
      {"cells freed in one column",
       [&] {
         const int col = static_cast<int>(random() % kCols);
         for (int row = 0; row < kRows; row += 2) freeCell(col, row);
       }},
      {"the first cell freed", [&] { c.Items.Delete(0); }},
      {"a row inserted", [&] { c.Items.InsertID2(static_cast<int>(random() % kRows)); }},
      {"a row deleted", [&] { c.Items.DeleteID2(static_cast<int>(random() % kRows)); }},
      {"a column deleted and one inserted",
       [&] {
         c.Items.DeleteID1(static_cast<int>(random() % kCols));
         c.Items.InsertID1(static_cast<int>(random() % kCols));
       }},
      {"a column moved", [&] { c.Items.MoveID1(1, kCols - 2, kCols - 1, kRows + 10); }},
      {"the order turned and turned back",
       [&] {
         const bool byRows = c.Items.GetSortByID2();
         c.Items.SetSortByID2(!byRows);
         c.Items.SetSortByID2(byRows);
       }},
      {"the order turned", [&] { c.Items.SetSortByID2(!c.Items.GetSortByID2()); }},
      {"the items copied in",
       [&] {
         TCells copy;
         copy.Items.Assign(&c.Items);
         c.Items.Assign(&copy.Items);
       }},
  };
  for (int round = 0; round < 40; ++round) {
    const auto& change = changes[random() % std::size(changes)];
    SCOPED_TRACE(change.Change);
    change.Make();
    readAcross();
    readAcross();
    if (HasFatalFailure()) return;
  }
}

TEST(TabrixDualCollectionTest, RowRangeOnlyWhileOrderedByRow) {
  TCells c;
  for (auto [col, row] : TKeys{{3, 2}, {1, 2}, {0, 1}, {4, 2}, {2, 5}}) c.Put(col, row);
  int first = 0;
  int last = 0;
  c.Items.SetSortByID2(false);
  EXPECT_FALSE(c.Items.RowRange(2, first, last));
  EXPECT_FALSE(c.Items.GetSortByID2());
  c.Items.SetSortByID2(true);
  ASSERT_TRUE(c.Items.RowRange(2, first, last));
  ASSERT_EQ(last - first, 2);
  EXPECT_EQ(c.Items.GetItem(first), c.At(1, 2));
  EXPECT_EQ(c.Items.GetItem(last), c.At(4, 2));
  ASSERT_TRUE(c.Items.RowRange(3, first, last));
  EXPECT_GT(first, last);
  ASSERT_TRUE(c.Items.RowRange(9, first, last));
  EXPECT_GT(first, last);
}

// Columns with a cell in some rows, one with a cell in every row and one with a cell in every row
// of a part, long enough that the columns are walked side by side; and damaged stores, with a row
// held twice or columns out of order with each other.
TEST(TabrixDualCollectionTest, PermutingRowsKeepsTheOrderInBothOrders) {
  constexpr int kRows = 20;
  enum class TDamage { None, RowTwice, OutOfOrder };
  for (bool byRows : {false, true}) {
    for (TDamage damage : {TDamage::None, TDamage::RowTwice, TDamage::OutOfOrder}) {
      TCells c;
      for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < kRows; ++row) {
          if ((col + row) % 3 != 0) c.Put(col, row);
        }
      }
      for (int row = 0; row < kRows; ++row) c.Put(4, row);
      for (int row = 5; row < 13; ++row) c.Put(5, row);
      // A row far below the others, beyond the permuted ones, stays where it is.
      c.Put(1, 40);
      c.Items.SetSortByID2(byRows);
      if (damage == TDamage::RowTwice) c.At(4, 7)->SetID2(6);
      if (damage == TDamage::OutOfOrder) {
        // Column 2's cells move to column 7 without leaving their stretch of the list.
        std::vector<TTabrixDualCollectionItem*> moved;
        for (int row = 0; row < kRows; ++row) {
          if (c.At(2, row) != nullptr) moved.push_back(c.At(2, row));
        }
        for (TTabrixDualCollectionItem* item : moved) item->SetID(7);
      }
      std::map<const TTabrixDualCollectionItem*, std::pair<int, int>> before;
      for (int i = 0; i < c.Items.GetCount(); ++i)
        before[c.Items.GetItem(i)] = {c.Items.GetItem(i)->GetID(), c.Items.GetItem(i)->GetID2()};
      // Rows 2 .. 19 change places; rows 0 and 1 stay.
      std::vector<int> newRow(kRows, -1);
      std::iota(newRow.begin() + 2, newRow.end(), 2);
      std::shuffle(newRow.begin() + 2, newRow.end(), std::mt19937(7));
      c.Items.PermuteID2(newRow, 2);
      EXPECT_EQ(c.Items.GetHighestID2(), 40);
      std::set<const TTabrixDualCollectionItem*> listed;
      for (int i = 0; i < c.Items.GetCount(); ++i) {
        const TTabrixDualCollectionItem* item = c.Items.GetItem(i);
        listed.insert(item);
        const auto [col, row] = before.at(item);
        EXPECT_EQ(item->GetID(), col);
        EXPECT_EQ(item->GetID2(), row < 2 || row >= kRows ? row : newRow[row]);
        if (i > 0) {
          const TTabrixDualCollectionItem* previous = c.Items.GetItem(i - 1);
          const auto key = [byRows](const TTabrixDualCollectionItem* Item) {
            return byRows ? std::make_pair(Item->GetID2(), Item->GetID())
                          : std::make_pair(Item->GetID(), Item->GetID2());
          };
          EXPECT_LE(key(previous), key(item));
          if (damage != TDamage::RowTwice) {
            EXPECT_NE(key(previous), key(item));
          }
        }
      }
      EXPECT_EQ(listed.size(), before.size());
    }
  }
}

TEST(TabrixDualCollectionTest, InsertAndDeleteUpAdjustSpans) {
  TCells c;
  TTabrixDualCollectionItem* merged = c.Put(1, 1);
  merged->SetSpanID1(2);
  merged->SetSpanID2(2);
  c.Put(5, 5);
  c.Items.InsertID1(3);  // inside the merge
  EXPECT_EQ(merged->GetSpan1(), 3);
  EXPECT_NE(c.At(6, 5), nullptr);
  c.Items.InsertID2(1);  // at the merge's own row: it moves down whole
  EXPECT_EQ(merged->GetID2(), 2);
  EXPECT_EQ(merged->GetSpan2(), 2);
  EXPECT_EQ(c.Items.GetHighestID1(), 6);
  EXPECT_EQ(c.Items.GetHighestID2(), 6);

  c.Items.DeleteID2Up(3);
  EXPECT_TRUE(c.Items.GetSortByID2());
  EXPECT_EQ(merged->GetSpan2(), 0);
  EXPECT_EQ(c.Keys(), (TKeys{{1, 2}}));
  EXPECT_EQ(c.Items.GetHighestID1(), 1);
  EXPECT_EQ(c.Items.GetHighestID2(), 2);
  c.Items.DeleteID1Up(2);
  EXPECT_FALSE(c.Items.GetSortByID2());
  EXPECT_TRUE(c.Items.GetSpanList().empty());
  c.Items.DeleteID1Up(0);
  EXPECT_EQ(c.Items.GetCount(), 0);
  EXPECT_EQ(c.Items.GetHighestID1(), -1);
  EXPECT_EQ(c.Items.GetHighestID2(), -1);
}

TEST(TabrixDualCollectionTest, DesignRepositionAndAssign) {
  TCells c;
  for (auto [col, row] : TKeys{{0, 0}, {1, 0}, {4, 4}}) c.Put(col, row);
  EXPECT_FALSE(c.Items.DesignReposition(0, 0, 1, 0));
  EXPECT_FALSE(c.Items.DesignReposition(2, 2, 3, 3));
  EXPECT_TRUE(c.Items.DesignReposition(4, 4, 0, 1));
  EXPECT_EQ(c.Keys(), (TKeys{{0, 0}, {0, 1}, {1, 0}}));
  EXPECT_EQ(c.Items.GetHighestID1(), 1);
  EXPECT_EQ(c.Items.GetHighestID2(), 1);

  c.At(1, 0)->SetSpanID2(3);
  c.At(0, 1)->Hide();
  c.Items.SetSortByID2(true);
  TCells copy;
  copy.Put(7, 7)->SetSpanID1(2);
  copy.Items.Assign(&c.Items);
  EXPECT_TRUE(copy.Items.GetSortByID2());
  EXPECT_EQ(copy.Keys(), c.Keys());
  ASSERT_EQ(copy.Items.GetSpanList().size(), 1u);
  EXPECT_EQ(copy.Items.GetSpanList()[0], copy.At(1, 0));
  EXPECT_EQ(copy.Items.GetHiddenCount(), 1);
  EXPECT_EQ(copy.Items.GetHighestID1(), 1);
  EXPECT_EQ(copy.Live.size(), 3u);
}

namespace {

struct TModelCell {
  const TTabrixDualCollectionItem* Item;
  int Col, Row;
  int Span1, Span2;
  bool Hidden;
  int Key(bool rows) const { return rows ? Row : Col; }
  int Across(bool rows) const { return rows ? Col : Row; }
  int& KeyRef(bool rows) { return rows ? Row : Col; }
  int& SpanRef(bool rows) { return rows ? Span2 : Span1; }
  int Span(bool rows) const { return rows ? Span2 : Span1; }
  bool Spanning() const { return Span1 > 0 || Span2 > 0; }
};

// The cells kept the plain way; each store operation is replayed here and compared.
struct TModel {
  std::vector<TModelCell> Cells;
  bool SortByID2 = false;
  int Extent[2] = {12, 12};  // columns, rows

  TModelCell* At(int col, int row) {
    for (auto& m : Cells) {
      if (m.Col == col && m.Row == row) return &m;
    }
    return nullptr;
  }
  bool Covered(int col, int row) const {
    for (const auto& m : Cells) {
      if (col >= m.Col && col <= m.Col + m.Span1 && row >= m.Row && row <= m.Row + m.Span2) return true;
    }
    return false;
  }
  int Highest(bool rows) const {
    int h = -1;
    for (const auto& m : Cells) h = std::max(h, m.Key(rows));
    return h;
  }
  void Erase(const std::function<bool(const TModelCell&)>& doomed) {
    Cells.erase(std::remove_if(Cells.begin(), Cells.end(), doomed), Cells.end());
  }

  void DeleteKey(bool rows, int id) {
    int deleted = 0;
    std::vector<const TTabrixDualCollectionItem*> kept;
    for (auto& m : Cells) {
      if (m.Key(rows) > id) {
        --m.KeyRef(rows);
      } else if (m.Key(rows) == id && m.SpanRef(rows) > 0) {
        --m.SpanRef(rows);
        kept.push_back(m.Item);
      } else if (m.Key(rows) == id) {
        m.Item = nullptr;
        ++deleted;
      } else if (m.Key(rows) + m.SpanRef(rows) >= id) {
        --m.SpanRef(rows);
      }
    }
    Erase([](const TModelCell& m) { return m.Item == nullptr; });
    for (const auto* k : kept) {
      const TModelCell keeper = *std::find_if(Cells.begin(), Cells.end(), [k](auto& m) { return m.Item == k; });
      Erase([&](const TModelCell& m) { return m.Item != k && m.Col == keeper.Col && m.Row == keeper.Row; });
    }
    if (deleted > 10) SortByID2 = rows;
    --Extent[rows];
  }
  void DeleteKeyUp(bool rows, int id) {
    SortByID2 = rows;
    Erase([&](const TModelCell& m) { return m.Key(rows) >= id; });
    for (auto& m : Cells) {
      if (m.Key(rows) + m.SpanRef(rows) >= id) m.SpanRef(rows) = id - 1 - m.Key(rows);
    }
    Extent[rows] = id;
  }
  void InsertKey(bool rows, int id) {
    for (auto& m : Cells) {
      if (m.Key(rows) >= id) {
        ++m.KeyRef(rows);
      } else if (m.Key(rows) + m.SpanRef(rows) >= id) {
        ++m.SpanRef(rows);
      }
    }
    ++Extent[rows];
  }
  // Returns whether anything moved; the crossing-merge repair is checked separately.
  bool MoveKey(bool rows, int from, int to) {
    bool moved = false;
    for (auto& m : Cells) {
      const int key = m.Key(rows);
      if (key == from) {
        m.KeyRef(rows) = to;
        m.SpanRef(rows) = 0;
        moved = true;
      } else if (key >= std::min(from, to) && key <= std::max(from, to)) {
        m.KeyRef(rows) = key + (to > from ? -1 : 1);
        moved = true;
      }
    }
    if (!moved) return false;
    for (auto& m : Cells) {
      for (bool axis : {false, true}) {
        int span = std::min(m.SpanRef(axis), std::max(0, Extent[axis] - 1 - m.Key(axis)));
        for (int k = 1; k <= span; ++k) {
          if (axis ? At(m.Col, m.Row + k) != nullptr : At(m.Col + k, m.Row) != nullptr) {
            span = k - 1;
            break;
          }
        }
        m.SpanRef(axis) = span;
      }
    }
    return true;
  }
  void GrowSpan(const TModelCell& cell, bool rows, int value) {
    const TTabrixDualCollectionItem* item = cell.Item;
    if (value > cell.Span(rows)) {
      const int keyLo = cell.Key(rows) + cell.Span(rows) + 1;
      const int keyHi = cell.Key(rows) + value;
      const int acrossLo = cell.Across(rows);
      const int acrossHi = acrossLo + cell.Span(!rows);
      const auto* keep = cell.Item;
      // Erasing moves the vector's elements: find the cell again afterwards.
      Erase([&](const TModelCell& m) {
        return m.Item != keep && m.Key(rows) >= keyLo && m.Key(rows) <= keyHi && m.Across(rows) >= acrossLo &&
               m.Across(rows) <= acrossHi;
      });
    }
    for (auto& m : Cells) {
      if (m.Item == item) m.SpanRef(rows) = value;
    }
  }
};

bool Under(const TTabrixDualCollectionItem* item, const TTabrixDualCollectionItem* merged) {
  return item != merged && item->GetID() >= merged->GetID() && item->GetID() <= merged->GetID() + merged->GetSpan1() &&
         item->GetID2() >= merged->GetID2() && item->GetID2() <= merged->GetID2() + merged->GetSpan2();
}

bool Crosses(const TTabrixDualCollectionItem* a, const TTabrixDualCollectionItem* b) {
  const bool colCut = a->GetID() < b->GetID() && b->GetID() <= a->GetID() + a->GetSpan1() &&
                      b->GetID2() < a->GetID2() && a->GetID2() <= b->GetID2() + b->GetSpan2();
  const bool rowCut = a->GetID2() < b->GetID2() && b->GetID2() <= a->GetID2() + a->GetSpan2() &&
                      b->GetID() < a->GetID() && a->GetID() <= b->GetID() + b->GetSpan1();
  return colCut || rowCut;
}

void CheckInvariants(const TCells& c, const TModel& model) {
  const TTabrixDualCollection& s = c.Items;
  ASSERT_EQ(s.GetCount(), static_cast<int>(model.Cells.size()));
  ASSERT_EQ(c.Live.size(), model.Cells.size());
  ASSERT_EQ(s.GetSortByID2(), model.SortByID2);
  std::map<const TTabrixDualCollectionItem*, const TModelCell*> byItem;
  for (const auto& m : model.Cells) byItem[m.Item] = &m;
  int hidden = 0;
  std::set<const TTabrixDualCollectionItem*> spanning;
  for (int i = 0; i < s.GetCount(); ++i) {
    const TTabrixDualCollectionItem* item = s.GetItem(i);
    ASSERT_EQ(byItem.count(item), 1u) << "item not in the model";
    const TModelCell& m = *byItem[item];
    ASSERT_EQ(item->GetID(), m.Col);
    ASSERT_EQ(item->GetID2(), m.Row);
    ASSERT_EQ(item->GetSpan1(), m.Span1) << m.Col << "," << m.Row;
    ASSERT_EQ(item->GetSpan2(), m.Span2) << m.Col << "," << m.Row;
    ASSERT_EQ(item->GetHidden(), m.Hidden);
    ASSERT_NE(item->GetID(), 0x7FFFFFFF);
    ASSERT_NE(item->GetID2(), 0x7FFFFFFF);
    hidden += m.Hidden ? 1 : 0;
    if (item->IsSpanning()) spanning.insert(item);
    if (i > 0) {
      const TTabrixDualCollectionItem* prev = s.GetItem(i - 1);
      const auto key = [&](const TTabrixDualCollectionItem* x) {
        return model.SortByID2 ? std::make_pair(x->GetID2(), x->GetID()) : std::make_pair(x->GetID(), x->GetID2());
      };
      ASSERT_LT(key(prev), key(item)) << "list out of order or duplicate key at " << i;
    }
    TTabrixDualCollectionItem* found = nullptr;
    int index = -1;
    ASSERT_TRUE(s.FindItemID(item->GetID(), item->GetID2(), found, index));
    ASSERT_EQ(index, i);
  }
  const auto& spanList = s.GetSpanList();
  ASSERT_EQ(spanList.size(), spanning.size());
  ASSERT_EQ(std::set<const TTabrixDualCollectionItem*>(spanList.begin(), spanList.end()), spanning);
  ASSERT_EQ(s.GetHiddenCount(), hidden);
  ASSERT_EQ(s.GetHighestID1(), model.Highest(false));
  ASSERT_EQ(s.GetHighestID2(), model.Highest(true));
}

}  // namespace

TEST(TabrixDualCollectionTest, RandomOperationsKeepEveryInvariant) {
  for (unsigned seed : {3u, 11u, 4096u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TCells c;
    TModel model;
    auto randomCell = [&]() -> TModelCell& { return model.Cells[pick(0, static_cast<int>(model.Cells.size()) - 1)]; };
    // The grid only makes cells at free positions that no merge covers.
    auto addCell = [&](int col, int row) {
      if (model.Covered(col, row)) return;
      TTabrixDualCollectionItem* item = nullptr;
      int index = 0;
      c.Items.FindItemID(col, row, item, index);
      const bool inside = index < c.Items.GetCount();
      if (inside && (model.SortByID2 ? col > model.Highest(false) : row > model.Highest(true))) {
        model.SortByID2 = !model.SortByID2;
      }
      model.Cells.push_back({c.Items.Add(col, row, index), col, row, 0, 0, false});
    };
    for (int step = 0; step < 4000; ++step) {
      const int op = pick(0, 16);
      const bool rows = pick(0, 1) == 1;

      const int extent = model.Extent[rows];
      if (op <= 4) {
        addCell(pick(0, model.Extent[0] - 1), pick(0, model.Extent[1] - 1));
      } else if (op == 5 && extent > 1) {
        const int id = pick(0, extent - 1);
        model.DeleteKey(rows, id);
        rows ? c.Items.DeleteID2(id) : c.Items.DeleteID1(id);
      } else if (op == 6 && extent > 1 && pick(0, 3) == 0) {
        const int id = pick(1, extent);
        model.DeleteKeyUp(rows, id);
        rows ? c.Items.DeleteID2Up(id) : c.Items.DeleteID1Up(id);
      } else if (op == 7 && extent < 20) {
        const int id = pick(0, extent);
        model.InsertKey(rows, id);
        rows ? c.Items.InsertID2(id) : c.Items.InsertID1(id);
      } else if (op == 8 && extent > 1) {
        const int from = pick(0, extent - 1);
        int to = pick(0, extent - 2);
        to += to >= from ? 1 : 0;
        const bool moved = model.MoveKey(rows, from, to);
        if (rows) {
          c.Items.MoveID2(from, to, model.Extent[0] - 1, model.Extent[1] - 1);
        } else {
          c.Items.MoveID1(from, to, model.Extent[0] - 1, model.Extent[1] - 1);
        }
        if (moved) {
          // Crossing merges are cut in list order: check the result, then take it over.
          for (auto& m : model.Cells) {
            const TTabrixDualCollectionItem* item = m.Item;
            ASSERT_LE(item->GetSpan1(), m.Span1);
            ASSERT_LE(item->GetSpan2(), m.Span2);
            m.Span1 = item->GetSpan1();
            m.Span2 = item->GetSpan2();
          }
          for (const auto* a : c.Items.GetSpanList()) {
            for (const auto* b : c.Items.GetSpanList()) ASSERT_FALSE(a != b && Crosses(a, b));
            // No cell is left under a merge.
            for (int i = 0; i < c.Items.GetCount(); ++i) ASSERT_FALSE(Under(c.Items.GetItem(i), a));
          }
        }
      } else if ((op == 9 || op == 10) && !model.Cells.empty()) {
        const TModelCell cell = randomCell();
        const int room = model.Extent[rows] - 1 - cell.Key(rows);
        const int value = pick(0, std::min(4, room));
        auto* item = const_cast<TTabrixDualCollectionItem*>(cell.Item);
        model.GrowSpan(cell, rows, value);
        rows ? item->SetSpanID2(static_cast<uint16_t>(value)) : item->SetSpanID1(static_cast<uint16_t>(value));
      } else if (op == 11) {
        model.SortByID2 = rows;
        c.Items.SetSortByID2(rows);
      } else if ((op == 12 || op == 13) && !model.Cells.empty()) {
        TModelCell& cell = randomCell();
        auto* item = const_cast<TTabrixDualCollectionItem*>(cell.Item);
        cell.Hidden = op == 12;
        cell.Hidden ? item->Hide() : item->Unhide();
      } else if (op == 14) {
        const int key = pick(0, extent - 1);
        const int from = pick(0, model.Extent[!rows] - 1);
        const int to = pick(from, model.Extent[!rows] - 1);
        int first = 0;
        int last = 0;
        const auto& list =
            rows ? c.Items.MakeListID2(key, from, to, first, last) : c.Items.MakeListID1(key, from, to, first, last);
        model.SortByID2 = rows;
        std::set<const TCollectionItem*> listed(list.begin() + first, list.begin() + last + 1);
        std::set<const TCollectionItem*> expected;
        for (const auto& m : model.Cells) {
          if (m.Key(rows) == key && m.Across(rows) >= from && m.Across(rows) <= to) expected.insert(m.Item);
        }
        ASSERT_EQ(listed, expected);
      } else if (op == 15 && step % 50 == 0) {
        TCells copy;
        copy.Items.Assign(&c.Items);
        ASSERT_EQ(copy.Keys(), c.Keys());
        ASSERT_EQ(copy.Items.GetSpanList().size(), c.Items.GetSpanList().size());
        ASSERT_EQ(copy.Items.GetHiddenCount(), c.Items.GetHiddenCount());
        ASSERT_EQ(copy.Items.GetSortByID2(), c.Items.GetSortByID2());
      } else if (op == 16) {
        // Fill a whole line now and then, so that deletions take the bulk path.
        const int key = pick(0, extent - 1);
        for (int across = 0; across < model.Extent[!rows]; ++across) {
          rows ? addCell(across, key) : addCell(key, across);
        }
      }
      CheckInvariants(c, model);
      if (HasFatalFailure()) return;
    }
  }
}
