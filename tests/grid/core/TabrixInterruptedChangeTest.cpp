/*
 * Each structural change of the grid is run once on a fresh 10 by 40 grid whose base grid throws
 * from its next resize. The change must let that exception out and still leave the grid out of any
 * update batch with redraw on. A cell value set afterwards must repaint its cell, and a later
 * scroll must still reach OnTopLeftChanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "tests/grid/core/GridScreen.h"

namespace {

// A grid whose base grid fails its next change of size, as a failed allocation would.
class TFailingGrid : public TTabrix {
 public:
  using TTabrix::TTabrix;
  // The test arms this just before a change. The first SizeChanged after that clears it and
  // throws, so only one resize fails and later resizes run normally.
  bool FailNextResize = false;

 protected:
  void SizeChanged(int OldColCount, int OldRowCount) override {
    if (std::exchange(FailNextResize, false)) throw std::bad_alloc();
    TTabrix::SizeChanged(OldColCount, OldRowCount);
  }
};

struct TStructureChange {
  std::string Name;
  std::function<void(TTabrix&)> Run;
};

std::vector<TStructureChange> StructureChanges() {
  return {
      {"InsertRow", [](TTabrix& G) { G.InsertRow(3); }},
      {"InsertRowEx", [](TTabrix& G) { G.InsertRowEx(2, 3, true); }},
      {"InsertColumn", [](TTabrix& G) { G.InsertColumn(3); }},
      {"DeleteRow", [](TTabrix& G) { G.DeleteRow(3); }},
      {"DeleteColumn", [](TTabrix& G) { G.DeleteColumn(3); }},
      {"HideRow", [](TTabrix& G) { G.HideRow(3); }},
      {"HideColumn", [](TTabrix& G) { G.HideColumn(3); }},
      {"SetRowCount", [](TTabrix& G) { G.SetRowCount(20); }},
      {"SetColCount", [](TTabrix& G) { G.SetColCount(4); }},
  };
}

}  // namespace

TEST(TabrixInterruptedChange, AChangeThatRaisesHalfWayLeavesTheGridDrawing) {
  for (const TStructureChange& change : StructureChanges()) {
    SCOPED_TRACE(change.Name);
    TFailingGrid grid(nullptr);
    grid.SetColCount(10);
    grid.SetRowCount(40);
    TRepaintProbe probe(grid);
    int topLeftChanges = 0;
    // The counter starts at zero after the grid is sized, so only the scroll made at the end is
    // counted.
    grid.OnTopLeftChanged = [&](TObject*) { ++topLeftChanges; };

    grid.FailNextResize = true;
    // Each change must pass the bad_alloc out. The checks below then test the state the grid was
    // left in.
    EXPECT_THROW(change.Run(grid), std::bad_alloc);

    EXPECT_EQ(grid.GetUpdateCount(), 0);
    EXPECT_TRUE(grid.GetRedrawEnabled());
    // A value typed afterwards shows, and scrolling is reported again.
    const QRegion repainted = probe.After([&] { grid.GetCells(1, 1)->SetValue(Variant(7.0)); });
    const TRect cell = grid.CellRect(1, 1);
    EXPECT_TRUE(repainted.intersects(QRect(cell.Left, cell.Top, cell.Width(), cell.Height())));
    // Moving the top row by two must give exactly one top-left report, which shows the handler was
    // not left silenced by the interrupted change.
    grid.SetTopRow(grid.GetTopRow() + 2);
    EXPECT_EQ(topLeftChanges, 1);
  }
}
