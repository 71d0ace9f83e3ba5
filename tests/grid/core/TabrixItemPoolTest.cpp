/*
 * The grid's item pool is tested on its own and under a grid's cell store. Each allocation gets
 * memory of its own on an 8-byte boundary, and freed items are handed back out last freed first.
 * The cells freed by a row delete are the ones the next new cells get. When built with the address
 * sanitizer, a read of a freed cell ends the process.
 */
#include "grid/model/TabrixItemPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"

TEST(TabrixItemPool, ItemsGetMemoryOfTheirOwnAndAFreedItemIsReusedNext) {
  TTabrixItemPool pool;
  std::vector<void*> items;
  std::set<uintptr_t> seen;
  // 20000 items of 88 bytes each. Every address must be new to the set, so no two live items share
  // a start.
  for (int i = 0; i < 20000; ++i) {
    void* item = pool.Allocate(88);
    ASSERT_EQ(reinterpret_cast<uintptr_t>(item) % 8, 0u);
    ASSERT_TRUE(seen.insert(reinterpret_cast<uintptr_t>(item)).second);
    // Filling with i % 251 gives neighbouring items different bytes, so any overlap would show as
    // a wrong last byte in the check below.
    std::memset(item, i % 251, 88);
    items.push_back(item);
  }
  // No item overlaps another: each still holds what was written into it.
  for (int i = 0; i < 20000; ++i) EXPECT_EQ(static_cast<unsigned char*>(items[i])[87], i % 251);
  pool.Free(items[500]);
  pool.Free(items[7]);
  EXPECT_EQ(pool.Allocate(88), items[7]);
  EXPECT_EQ(pool.Allocate(88), items[500]);
  // Once both freed items are used again, the pool hands out memory not given before.
  EXPECT_EQ(seen.count(reinterpret_cast<uintptr_t>(pool.Allocate(88))), 0u);
}

TEST(TabrixItemPool, CellsLiveInTheirStoresPool) {
  TTabrix grid(nullptr);
  grid.SetColCount(30);
  grid.SetRowCount(300);
  for (int row = 1; row < 300; ++row) {
    for (int col = 1; col < 30; ++col)
      grid.GetCells(col, row)->SetValue(Variant(AnsiString(20, static_cast<char>('a' + col))));
  }
  // Deleting a row returns its cells to the pool; the cells made next reuse them.
  std::set<TTabrixCell*> doomed;
  for (int col = 1; col < 30; ++col) doomed.insert(grid.GetCells(col, 7));
  grid.DeleteRow(7);
  // The data cells are columns 1 to 29 by rows 1 to 299, which is 299 * 29 cells. Deleting row 7
  // leaves 298 * 29.
  EXPECT_EQ(grid.GetUsedCells()->GetCount(), 298 * 29);
  grid.SetRowCount(grid.GetRowCount() + 1);
  std::set<TTabrixCell*> made;
  for (int col = 1; col < 30; ++col) made.insert(grid.GetCells(col, grid.GetRowCount() - 1));
  EXPECT_EQ(made, doomed);
  for (TTabrixCell* cell : made) EXPECT_TRUE(VarIsEmpty(cell->GetValue()));
  // Column 5 was filled with 'a' + 5, which is 'f', so the row moved up into the gap keeps its
  // twenty-character text.
  EXPECT_EQ(grid.GetCells(5, 8)->GetValue().AsAnsiString(), AnsiString(20, 'f'));
  EXPECT_TRUE(grid.ResetCells());
  EXPECT_EQ(grid.GetUsedCells()->GetCount(), 0);
}

#if defined(__SANITIZE_ADDRESS__)
// A cell read after it was freed is still caught by the address checker.
TEST(TabrixItemPoolDeathTest, ReadingAFreedCellIsCaught) {
  // Reading a member of the cell after DeleteRow(1) freed it must stop the process with a report
  // naming poisoned memory.
  EXPECT_DEATH(
      {
        TTabrix grid(nullptr);
        grid.GetCells(2, 2);
        TTabrixCell* cell = grid.GetCells(1, 1);
        grid.DeleteRow(1);
        volatile int row = cell->GetAbsoluteRow();
        (void)row;
      },
      "use-after-poison");
}
#endif
