/*
 * Checks TSheetCellStore<int> against a std::map keyed by (row, column) that acts as a reference
 * model. Each helper applies one operation to both the store and the map. ExpectSame then compares
 * them through several views: iteration order, Extent, Find over a 13 by 13 window, and
 * VisitCellsIn and AnyIn over fixed areas. The test runs one fixed sequence of inserts, fills,
 * rekeys and erases for several insertion orders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/office/ExcelSheet.h"

namespace {
using TKey = std::pair<int, int>;
using TStore = TSheetCellStore<int>;
using TModel = std::map<TKey, int>;
using TNewKey = std::function<std::optional<TKey>(int, int)>;

// What a whole-row or whole-column delete does to the cells: those in Area go, those right of it
// in its rows (or below it in its columns) close the gap.
TNewKey DeleteShifting(const TExcelArea& Area, bool Left) {
  // Cells inside Area return nullopt and are dropped. For Area {2,2,3,4} shifting left, cell (2,6)
  // lies right of column 4 in rows 2 to 3 and moves back by the width 3, to (2,3).
  return [Area, Left](int R, int C) -> std::optional<TKey> {
    if (Area.Contains(R, C)) return std::nullopt;
    if (Left && R >= Area.Row1 && R <= Area.Row2 && C > Area.Col2) C -= Area.Col2 - Area.Col1 + 1;
    if (!Left && C >= Area.Col1 && C <= Area.Col2 && R > Area.Row2) R -= Area.Row2 - Area.Row1 + 1;
    return TKey{R, C};
  };
}

// Fails the test at the step named by Step wherever the store and the model disagree.
void ExpectSame(const TStore& Store, const TModel& Model, const std::string& Step) {
  SCOPED_TRACE(Step);
  std::vector<std::pair<TKey, int>> stored, modelled(Model.begin(), Model.end());
  // The store's iteration must produce exactly the map's order, row by row and then by column.
  for (const auto& [Key, Cell] : Store) stored.emplace_back(Key, Cell);
  EXPECT_EQ(stored, modelled);
  EXPECT_EQ(Store.empty(), Model.empty());
  TExcelArea extent{0, 0, 0, 0};
  ASSERT_EQ(Store.Extent(extent.Row1, extent.Col1, extent.Row2, extent.Col2), !Model.empty());
  if (!Model.empty()) {
    // The map is sorted by row, so its first and last keys give the row range. The column range
    // has to be found by scanning every key.
    TExcelArea modelled{Model.begin()->first.first, Model.begin()->first.second, Model.rbegin()->first.first,
                        Model.begin()->first.second};
    for (const auto& [Key, Cell] : Model) {
      modelled.Col1 = std::min(modelled.Col1, Key.second);
      modelled.Col2 = std::max(modelled.Col2, Key.second);
    }
    EXPECT_EQ(extent, modelled);
  }
  // The fills and inserts reach at most row 11 and column 10, so a window up to 12 also checks
  // empty positions on every side.
  constexpr int kBeyond = 12;
  for (int r = 0; r <= kBeyond; ++r)
    for (int c = 0; c <= kBeyond; ++c) {
      const int* cell = Store.Find(r, c);
      auto found = Model.find({r, c});
      ASSERT_EQ(cell != nullptr, found != Model.end()) << r << "," << c;
      if (cell) {
        EXPECT_EQ(*cell, found->second) << r << "," << c;
      }
    }
  // These areas cover everything, one column, an inner block, one cell, and an area below most of
  // the cells.
  const std::vector<TExcelArea> areas{{1, 1, 10, 10}, {1, 3, 10, 3}, {2, 2, 4, 5}, {6, 6, 6, 6}, {11, 1, 20, 20}};
  for (const TExcelArea& area : areas) {
    std::vector<TKey> visited, expected;
    // Returning true keeps the visit going; the visited keys must be the model's keys inside the
    // area, in the model's order.
    VisitCellsIn(Store, area, [&](const TKey& Key, const int&) {
      visited.push_back(Key);
      return true;
    });
    for (const auto& [Key, Cell] : Model)
      if (area.Contains(Key.first, Key.second)) expected.push_back(Key);
    EXPECT_EQ(visited, expected) << area.Row1 << "," << area.Col1 << ":" << area.Row2 << "," << area.Col2;
    EXPECT_EQ(Store.AnyIn(area.Row1, area.Col1, area.Row2, area.Col2), !expected.empty());
  }
}

// Every position of Area is visited once, row by row, and a cell is added where the store had none.
void FillArea(TStore& Store, TModel& Model, const TExcelArea& Area) {
  // A newly added cell gets minus its position in the visit order. The model uses
  // expected.size()+1, the same number, since visited grows by one before each assignment. Cells
  // that already existed keep their value.
  std::vector<std::pair<TKey, bool>> visited, expected;
  Store.VisitAreaAdding(Area.Row1, Area.Col1, Area.Row2, Area.Col2, [&](TStore::TEntry& Entry, bool Added) {
    visited.emplace_back(Entry.Key, Added);
    if (Added) Entry.Cell = -static_cast<int>(visited.size());
  });
  for (int r = Area.Row1; r <= Area.Row2; ++r)
    for (int c = Area.Col1; c <= Area.Col2; ++c) {
      const bool added = Model.emplace(TKey{r, c}, -static_cast<int>(expected.size() + 1)).second;
      expected.emplace_back(TKey{r, c}, added);
    }
  EXPECT_EQ(visited, expected);
}

// Drops every cell inside Area from both the store and the model.
void EraseArea(TStore& Store, TModel& Model, const TExcelArea& Area) {
  Store.EraseArea(Area.Row1, Area.Col1, Area.Row2, Area.Col2);
  std::erase_if(Model, [&](const auto& Cell) { return Area.Contains(Cell.first.first, Cell.first.second); });
}

// The model is rebuilt key by key. When NewKey maps two cells to the same key, emplace keeps the
// first in key order, and the store has to match that.
void Rekey(TStore& Store, TModel& Model, const TNewKey& NewKey) {
  Store.Rekey(NewKey);
  TModel moved;
  for (const auto& [Key, Cell] : Model)
    if (std::optional<TKey> key = NewKey(Key.first, Key.second)) moved.emplace(*key, Cell);
  Model = std::move(moved);
}

// One insertion order of the test, with a name for the trace.
struct TStoreCase {
  const char* Name;
  std::vector<TKey> Added;
};
}  // namespace

// The store answers as an ordered map of the same cells does, whatever order the cells come in,
// after areas are filled, cells are dropped and moved, and for each area visited or asked about.
TEST(ExcelCellStore, AnswersAsAnOrderedMap) {
  // The same 6 by 7 block is built in order, with the rows reversed, and with the columns
  // reversed.
  std::vector<TKey> inOrder, rowsBackwards, columnsBackwards;
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 7; ++c) {
      inOrder.emplace_back(r, c);
      rowsBackwards.emplace_back(7 - r, c);
      columnsBackwards.emplace_back(r, 8 - c);
    }
  std::vector<TKey> columnThenRow;
  // The row crosses the column at (5,3), so that key is inserted twice.
  for (int r = 1; r <= 8; ++r) columnThenRow.emplace_back(r, 3);
  for (int c = 1; c <= 8; ++c) columnThenRow.emplace_back(5, c);
  const TStoreCase cases[] = {
      {"in order", inOrder},
      {"rows backwards", rowsBackwards},
      {"columns backwards", columnsBackwards},
      {"a column, then a row across it", columnThenRow},
      {"scattered, some twice", {{3, 7}, {1, 2}, {3, 1}, {2, 5}, {1, 2}, {9, 9}, {3, 4}, {1, 1}, {3, 7}, {10, 1}}},
      {"none", {}},
  };
  for (const TStoreCase& test : cases) {
    SCOPED_TRACE(test.Name);
    TStore store;
    TModel model;
    for (const TKey& key : test.Added) {
      // Each new cell gets a distinct value. A repeated key must report added as false and keep
      // its first value.
      const int next = static_cast<int>(model.size()) + 1;
      auto [cell, added] = store.Insert(key.first, key.second);
      EXPECT_EQ(added, model.emplace(key, next).second) << key.first << "," << key.second;
      if (added) *cell = next;
    }
    ExpectSame(store, model, "added");
    // This area overlaps cells that already exist, so it mixes added and existing cells.
    FillArea(store, model, {2, 2, 4, 5});
    ExpectSame(store, model, "an area filled");
    FillArea(store, model, {11, 9, 11, 10});
    ExpectSame(store, model, "an area filled below the others");
    // Removes part of rows 2 to 3 and shifts the cells to its right left, then removes part of
    // columns 3 to 4 and shifts the cells below it up.
    Rekey(store, model, DeleteShifting({2, 2, 3, 4}, true));
    ExpectSame(store, model, "deleted, shifting left");
    Rekey(store, model, DeleteShifting({1, 3, 2, 4}, false));
    ExpectSame(store, model, "deleted, shifting up");
    EraseArea(store, model, {3, 4, 4, 5});
    ExpectSame(store, model, "an area's cells dropped");
    // Reaching xl::MaxCols makes this drop the whole of rows 5 to 10.
    EraseArea(store, model, {5, 1, 10, xl::MaxCols});
    ExpectSame(store, model, "whole rows' cells dropped");
    // All cells move onto row 1, so cells of the same column collide and only the first of them is
    // kept.
    Rekey(store, model, [](int, int C) { return std::optional<TKey>({1, C}); });
    ExpectSame(store, model, "moved onto one row");
  }
}
