// A column, row or cell number the grid does not hold is answered with one message, whichever
// operation read it: the base grid's, the grid's own, the selection's or a cell name's.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixSelection.h"
#include "platform/system/Exceptions.h"

TEST(TabrixIndexErrors, EveryOperationGivesTheSameMessage) {
  TTabrix grid(nullptr);
  const int cols = grid.GetColCount();
  const int rows = grid.GetRowCount();
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"base grid SetColWidths", [&] { grid.TCustomGrid::SetColWidths(cols, 10); }},
      {"SetSortColumn", [&] { grid.SetSortColumn(cols); }},
      {"GetTabStops", [&] { grid.GetTabStops(-1); }},
      {"GetCols", [&] { grid.GetCols(cols); }},
      {"GetRowHeights", [&] { grid.GetRowHeights(rows); }},
      {"GetCells", [&] { grid.GetCells(0, rows); }},
      {"GetAbsoluteCells", [&] { grid.GetAbsoluteCells(-1, 0); }},
      {"selection GetCells", [&] { grid.GetSelectionObject()->GetCells(-1); }},
      {"CellByName", [&] { grid.CellByName(u"1A"); }},
  };
  for (const auto& [name, operation] : operations) {
    try {
      operation();
      ADD_FAILURE() << name << " took the index";
    } catch (const EInvalidGridOperation& e) {
      EXPECT_EQ(e.Message, "Grid index out of range") << name;
    }
  }
}
