/*
 * Checks how the grid's event dispatchers call user handlers. An exception a handler throws, of
 * any type, is dropped, and the dispatcher returns either its default or what the handler wrote
 * before throwing. By-reference arguments a handler sets reach the caller. Drag permissions start
 * from each line's movable flag, and a derived grid can take over a reaction by overriding its
 * dispatcher. Inherited input handlers that throw have their messages shown through the
 * message-box hook, while the key, click or wheel still takes effect.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "grid/core/EditorFixture.h"
#include "grid/core/GridInput.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "platform/controls/Application.h"
#include "platform/controls/MessageBox.h"

namespace {

// The handler sets Allow to false before it throws, so the false result shows that the written
// value survives the dropped exception; once the handler is cleared, the default is true.
TEST(TabrixDispatchers, HandlerExceptionsAreDroppedAndVarValuesKept) {
  TTabrix grid(nullptr);
  grid.OnStartSort = [](TObject*, bool& Allow) {
    Allow = false;
    throw std::runtime_error("handler failed");
  };
  EXPECT_FALSE(grid.StartSort());
  grid.OnStartSort = nullptr;
  EXPECT_TRUE(grid.StartSort());

  TObject* sender = nullptr;
  // The sender is recorded before the throw, so the check proves the grid passes itself as sender
  // even when the call ends in an exception of a non-class type.
  grid.OnEndSort = [&](TObject* s) {
    sender = s;
    throw 42;  // not even an exception class escapes
  };
  EXPECT_NO_THROW(grid.EndSort());
  EXPECT_EQ(sender, &grid);

  WideString text = u"old";
  bool allowExit = true;
  // NewText and AllowExit are passed by reference, so the handler's rewrite and its refusal land
  // in the caller's own variables.
  grid.OnCellChanged = [](TObject*, int, int, const WideString&, WideString& NewText, bool& AllowExit) {
    NewText = u"new";
    AllowExit = false;
  };
  grid.CellChanged(1, 1, u"old", text, allowExit);
  EXPECT_EQ(text, u"new");
  EXPECT_FALSE(allowExit);
}

// With no handler, the result is the line's Movable flag. A handler starts from that value and may
// overturn it, as CanDrag = true does for the unmovable column 2. Row 2 stays movable while row 3
// does not, and a column drop is allowed by default.
TEST(TabrixDispatchers, DragPermissionsStartFromMovable) {
  TTabrix grid(nullptr);
  EXPECT_TRUE(grid.ColumnStartDrag(2));
  grid.GetCols(2)->SetMovable(false);
  EXPECT_FALSE(grid.ColumnStartDrag(2));
  grid.OnColumnStartDrag = [](TObject*, int, bool& CanDrag) { CanDrag = true; };
  EXPECT_TRUE(grid.ColumnStartDrag(2));
  grid.GetRows(3)->SetMovable(false);
  EXPECT_FALSE(grid.RowStartDrag(3));
  EXPECT_TRUE(grid.RowStartDrag(2));
  EXPECT_TRUE(grid.ColumnDragDrop(1, 2));
  // Moving row 3 to row 1 gives 3 < 1, which is false, so the drop is refused.
  grid.OnRowDragDrop = [](TObject*, int From, int To, bool& CanDrop) { CanDrop = From < To; };
  EXPECT_FALSE(grid.RowDragDrop(3, 1));
}

// The result tells whether a handler is assigned, not whether it worked: a throwing handler still
// yields true and leaves result at its earlier 5.
TEST(TabrixDispatchers, CompareCellsReportsAnAssignedHandler) {
  TTabrix grid(nullptr);
  int result = 5;
  EXPECT_FALSE(grid.CompareCells(nullptr, nullptr, result));
  grid.OnCompareCells = [](TObject*, TTabrixCell*, TTabrixCell*, int&) { throw std::runtime_error("x"); };
  EXPECT_TRUE(grid.CompareCells(nullptr, nullptr, result));
  EXPECT_EQ(result, 5);
}

// A derived grid sees every event through its dispatcher, with or without a handler.
class TCountingTabrix : public TTabrix {
 public:
  using TTabrix::TTabrix;
  int Hidden = 0;
  // Counts the call, then runs the base reaction so the column is still hidden.
  void ColumnHidden(TTabrixColumn* AColumn) override {
    ++Hidden;
    TTabrix::ColumnHidden(AColumn);
  }
};

TEST(TabrixDispatchers, DerivedGridsOverrideTheReaction) {
  TCountingTabrix grid(nullptr);
  ASSERT_TRUE(grid.HideColumn(3));
  EXPECT_EQ(grid.Hidden, 1);
}

TEST(TabrixDispatchers, TopLeftHandlerIsGuarded) {
  TTabrix grid(nullptr);
  // With 100 rows, row 20 is a reachable top row, so setting it really changes the view and fires
  // the event once.
  grid.SetRowCount(100);
  int calls = 0;
  grid.OnTopLeftChanged = [&](TObject*) {
    ++calls;
    throw std::runtime_error("x");
  };
  EXPECT_NO_THROW(grid.SetTopRow(20));
  EXPECT_EQ(calls, 1);
}

TEST(TabrixDispatchers, InheritedInputHandlersHaveTheirExceptionsShownAndTheGridGoesOn) {
  TApplication application;
  std::vector<AnsiString> shown;
  // The hook stands in for the message box, so each text is collected instead of a dialog blocking
  // the run.
  MessageBoxHook = [&](const AnsiString& Text, const AnsiString&, uint32_t) {
    shown.push_back(Text);
    return IDOK;
  };
  TFocusedGrid f;
  f.Grid.OnKeyDown = [](TObject*, uint16_t&, TShiftState) { throw Exception("key handler failed"); };
  f.Grid.OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("press handler failed"); };
  f.Grid.OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("release handler failed"); };
  f.Grid.OnMouseWheelDown = [](TObject*, TShiftState, TPoint, bool&) { throw Exception("wheel handler failed"); };

  // Right from column 1 still reaches column 2 although the key handler threw.
  f.Key(Qt::Key_Right);
  EXPECT_EQ(f.Grid.GetCol(), 2) << "the key moves on after its handler failed";
  // A point inside cell 3,3. The click runs both the press and the release handler, and each of
  // them throws.
  const TPoint cell = Inside(f.Grid, 3, 3);
  Click(f.Grid, cell.X, cell.Y);
  EXPECT_EQ(f.Grid.GetCol(), 3);
  EXPECT_EQ(f.Grid.GetRow(), 3) << "the click selects after its handlers failed";
  // One wheel step down moves the current row from 3 to 4.
  Wheel(f.Grid, cell.X, cell.Y, -1);
  EXPECT_EQ(f.Grid.GetRow(), 4) << "the wheel scrolls after its handler failed";
  MessageBoxHook = nullptr;
  // Four messages in this order show that each failing handler was reported exactly once.
  EXPECT_EQ(shown, (std::vector<AnsiString>{"key handler failed", "press handler failed", "release handler failed",
                                            "wheel handler failed"}));
}

}  // namespace
