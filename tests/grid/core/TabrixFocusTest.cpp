/*
 * Tests of how the grid moves its current cell and holds the focus: FocusCell refuses cells out of
 * range, fixed, disabled or rejected by OnSelectCell and otherwise replaces the selection, while
 * FocusCellEx adds to it. The mouse wheel adds up its deltas and moves one row for each whole
 * notch. Other tests cover an OnCellExit handler that shrinks the grid during a move, the dialog
 * code the options produce, the enter and exit events, and how an open editor takes part in
 * closing its form through a close-query hook. Helpers such as ShowActive, Wheel and TFocusedGrid
 * come from the included test headers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "EditorFixture.h"
#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixInplaceEdit.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Application.h"
#include "platform/controls/Form.h"
#include "platform/controls/MessageBox.h"
#include "platform/system/Exceptions.h"
#include "tests/grid/core/GridInput.h"

namespace {

TEST(TabrixFocus, FocusCellRefusesCellsThatCannotBeFocused) {
  TTabrix grid(nullptr);
  int clicks = 0;
  int asked = 0;
  grid.OnClick = [&](TObject*) { ++clicks; };
  grid.OnSelectCell = [&](TObject*, int, int, bool&) { ++asked; };
  // The current cell: true, and nothing fires.
  EXPECT_TRUE(grid.FocusCell(1, 1));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(asked, 0);
  // A new grid has five columns and five rows, so index 5 and negative indices lie outside it.
  EXPECT_FALSE(grid.FocusCell(5, 1));
  EXPECT_FALSE(grid.FocusCell(1, 5));
  EXPECT_FALSE(grid.FocusCell(-1, 2));
  // Fixed cells only with the option that allows them.
  EXPECT_FALSE(grid.FocusCell(0, 2));
  grid.SetOptions(grid.GetOptions().Include(tbxoSelectFixedCols));
  EXPECT_TRUE(grid.FocusCell(0, 2));
  EXPECT_EQ(grid.GetCol(), 0);
  // The spreadsheet headings never, whatever the options.
  TTabrix headed(nullptr);
  headed.SetRowCount(8);
  headed.SetSpreadsheetHeaders(true);
  headed.SetOptions(headed.GetOptions().Include(tbxoSelectFixedCols));
  EXPECT_FALSE(headed.FocusCell(0, 5));
  // A disabled cell is refused.
  grid.GetCells(3, 3)->SetEnabled(false);
  EXPECT_FALSE(grid.FocusCell(3, 3));
  // Row 2 is still current from the earlier FocusCell(0, 2).
  EXPECT_EQ(grid.GetRow(), 2);
}

TEST(TabrixFocus, FocusCellReplacesTheSelectionAndFocusCellExAddsToIt) {
  TTabrix grid(nullptr);
  TTabrixSelection* selection = grid.GetSelectionObject();
  EXPECT_TRUE(grid.FocusCell(2, 2));
  // FocusCellEx keeps (2,2) selected while it makes (4,3) current.
  EXPECT_TRUE(grid.FocusCellEx(4, 3));
  EXPECT_TRUE(selection->IsCoordSelected(2, 2));
  EXPECT_TRUE(selection->IsCoordSelected(4, 3));
  EXPECT_EQ(grid.GetCol(), 4);
  EXPECT_EQ(grid.GetRow(), 3);
  EXPECT_TRUE(grid.FocusCell(1, 4));
  EXPECT_FALSE(selection->IsCoordSelected(2, 2));
  EXPECT_FALSE(selection->IsCoordSelected(4, 3));
  EXPECT_TRUE(selection->IsCoordSelected(1, 4));
}

TEST(TabrixFocus, RowSelectMakesTheFirstColumnCurrentAndSelectsTheRow) {
  TTabrix grid(nullptr);
  grid.SetOptions(grid.GetOptions().Include(tbxoRowSelect));
  // Row select forces the current column to the first non-fixed one and selects the whole row 2.
  EXPECT_TRUE(grid.FocusCell(3, 2));
  EXPECT_EQ(grid.GetCol(), grid.GetFixedCols());
  EXPECT_EQ(grid.GetRow(), 2);
  EXPECT_TRUE(grid.GetSelectionObject()->IsCoordSelected(4, 2));
  EXPECT_TRUE(grid.GetSelectionObject()->IsCoordSelected(1, 2));
  EXPECT_FALSE(grid.GetSelectionObject()->IsCoordSelected(1, 1));
  // With fixed columns selectable the current column is the first one after the headings.
  TTabrix headed(nullptr);
  headed.SetSpreadsheetHeaders(true);
  headed.SetOptions(headed.GetOptions().Include(tbxoRowSelect).Include(tbxoSelectFixedCols));
  EXPECT_TRUE(headed.FocusCell(3, 2));
  EXPECT_EQ(headed.GetCol(), 1);
}

TEST(TabrixFocus, TheApplicationMayRefuseACellWithoutStoppingTheGrid) {
  TTabrix grid(nullptr);
  grid.OnSelectCell = [](TObject*, int ACol, int, bool& CanSelect) {
    // Column 3 is refused; column 4 makes the handler throw.
    if (ACol == 3) CanSelect = false;
    if (ACol == 4) throw Exception("handler failed");
  };
  EXPECT_FALSE(grid.FocusCell(3, 2));
  EXPECT_EQ(grid.GetCol(), 1);
  // The refusal leaves no half-finished state behind.
  EXPECT_EQ(grid.GetGridState(), gsNormal);
  // A failing handler counts as no objection.
  EXPECT_TRUE(grid.FocusCell(4, 2));
  grid.SetCol(2);
  EXPECT_EQ(grid.GetCol(), 2);
  grid.SetRow(3);
  EXPECT_EQ(grid.GetRow(), 3);
  // Out of range and the same value change nothing.
  grid.SetRow(7);
  grid.SetCol(0);
  EXPECT_EQ(grid.GetCol(), 2);
  EXPECT_EQ(grid.GetRow(), 3);
}

// The wheel's answer (handled or not) is what the window system sees.
struct TWheelGrid : TTabrix {
  TWheelGrid() : TTabrix(nullptr) {}
  using TTabrix::DoMouseWheelDown;
  using TTabrix::DoMouseWheelUp;
};

TEST(TabrixFocus, TheWheelMovesTheCurrentRowAndAlwaysCountsAsHandled) {
  TWheelGrid grid;
  ShowActive(grid);
  // A delta of -1 passed to Wheel moves one row down, from 1 to 2.
  Wheel(grid, 50, 30, -1);
  EXPECT_EQ(grid.GetRow(), 2);
  EXPECT_TRUE(grid.FocusCell(1, 4));
  // On the last row a step down does nothing, yet the wheel is handled.
  EXPECT_TRUE(grid.DoMouseWheelDown(TShiftState{}, TPoint{}));
  EXPECT_EQ(grid.GetRow(), 4);
  Wheel(grid, 50, 30, 1);
  EXPECT_EQ(grid.GetRow(), 3);
  // Up stops at the first data row.
  EXPECT_TRUE(grid.FocusCell(1, 1));
  EXPECT_TRUE(grid.DoMouseWheelUp(TShiftState{}, TPoint{}));
  EXPECT_EQ(grid.GetRow(), 1);
  // ... unless fixed rows may be selected.
  grid.SetOptions(grid.GetOptions().Include(tbxoSelectFixedRows));
  Wheel(grid, 50, 30, 1);
  EXPECT_EQ(grid.GetRow(), 0);
  // A handler that takes the wheel keeps the grid still.
  grid.OnMouseWheelDown = [](TObject*, TShiftState, TPoint, bool& Handled) { Handled = true; };
  Wheel(grid, 50, 30, -1);
  EXPECT_EQ(grid.GetRow(), 0);
}

// The cases show 120 units per notch: the sum is kept across events, each whole 120 moves one row,
// and the remainder carries on; -180 then -60 moves 5 to 6 to 7, and seven events of -15 (-105)
// leave row 5.
TEST(TabrixFocus, WheelDeltasAddUpAndEachWholeNotchMovesOneRow) {
  const struct {
    const char* Name;
    std::vector<int> Deltas;
    int Row;
  } cases[] = {
      {"a notch in eight events of 15", std::vector<int>(8, -15), 6},
      {"seven of them are no notch yet", std::vector<int>(7, -15), 5},
      {"a notch and a half, then the other half", {-180, -60}, 7},
      {"up in thirds", {40, 40, 40}, 4},
      {"back and forth cancels out", {-60, 60, -60, 60}, 5},
      {"a whole notch each event, as before", {-120, -120, 120}, 6},
      {"two notches in one event", {-240}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTabrix grid(nullptr);
    grid.SetRowCount(12);
    ShowActive(grid);
    ASSERT_TRUE(grid.FocusCell(1, 5));
    for (const int delta : c.Deltas) WheelDelta(grid, 50, 30, delta);
    EXPECT_EQ(grid.GetRow(), c.Row);
  }
}

TEST(TabrixFocus, AMoveOntoARowThatTheCellExitHandlerRemovedIsRefusedSilently) {
  TApplication application;
  std::vector<AnsiString> shown;
  // Captures every message box so the test can check that none appears.
  MessageBoxHook = [&](const AnsiString& Text, const AnsiString&, uint32_t) {
    shown.push_back(Text);
    return IDOK;
  };
  const std::pair<const char*, std::function<void(TFocusedGrid&)>> moves[] = {
      {"Down", [](TFocusedGrid& f) { f.Key(Qt::Key_Down); }},
      {"FocusCell", [](TFocusedGrid& f) { EXPECT_FALSE(f.Grid.FocusCell(1, 6)); }},
      {"SetRow", [](TFocusedGrid& f) { f.Grid.SetRow(6); }},
      {"wheel",
       [](TFocusedGrid& f) {
         const TPoint cell = Inside(f.Grid, 2, 2);
         Wheel(f.Grid, cell.X, cell.Y, -1);
       }},
  };
  for (const auto& [name, move] : moves) {
    SCOPED_TRACE(name);
    TFocusedGrid f;
    f.Grid.SetRowCount(10);
    ASSERT_TRUE(f.Grid.FocusCell(1, 4));
    // Closing the editor fires OnCellExit, which cuts the grid to five rows, so the target row 6
    // no longer exists when the move is made.
    f.Grid.OnCellExit = [&f](TObject*, int, int) { f.Grid.SetRowCount(5); };
    f.Type("42");
    ASSERT_TRUE(f.Grid.GetEditorMode());
    // Each way of moving must commit "42", close the editor and stay on row 4 without throwing or
    // showing a message.
    EXPECT_NO_THROW(move(f));
    EXPECT_FALSE(f.Grid.GetEditorMode());
    EXPECT_EQ(VarToStr(f.ValueAt(1, 4)), "42");
    EXPECT_EQ(f.Grid.GetRowCount(), 5);
    EXPECT_EQ(f.Grid.GetRow(), 4);
  }
  // Removed before the check so that later tests do not inherit it.
  MessageBoxHook = nullptr;
  EXPECT_EQ(shown, std::vector<AnsiString>{});
}

TEST(TabrixFocus, TheDialogCodeFollowsTheOptions) {
  TTabrix grid(nullptr);
  // Without tbxoTabs the grid does not ask for Tab, and with tbxoRowSelect it asks for neither Tab
  // nor characters.
  EXPECT_EQ(grid.Perform(WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS);
  grid.SetOptions(grid.GetOptions().Exclude(tbxoTabs));
  EXPECT_EQ(grid.Perform(WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
  grid.SetOptions(grid.GetOptions().Include(tbxoTabs).Include(tbxoRowSelect));
  EXPECT_EQ(grid.Perform(WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST(TabrixFocus, EnteringAndLeavingFireTheirEvents) {
  TTabrix grid(nullptr);
  int entered = 0, exited = 0;
  grid.OnEnter = [&](TObject*) { ++entered; };
  grid.OnExit = [&](TObject*) { ++exited; };
  grid.Perform(CM_ENTER, 0, 0);
  grid.Perform(CM_EXIT, 0, 0);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(exited, 1);
}

// A form holding a grid, shown so that the grid can take the focus and open its editor.
struct TFormWithGrid {
  TForm form{nullptr};
  // The grid is owned by the form and shown inside it.
  TTabrix* grid = new TTabrix(&form);
  TFormWithGrid() {
    form.SetBounds(0, 0, 400, 200);
    grid->SetParent(&form);
    form.Show();
    // Activating the window and processing events lets SetFocus really make the grid the form's
    // active control.
    form.GetHandle()->activateWindow();
    QApplication::processEvents();
    grid->SetFocus();
    QApplication::processEvents();
  }
};

TEST(TabrixFocus, AnEditorThatRefusesToCloseKeepsTheFormOpen) {
  TFormWithGrid f;
  ASSERT_TRUE(f.grid->IsActiveControl());
  int askedBefore = 0;
  f.form.OnCloseQuery = [&](TObject*, bool&) { ++askedBefore; };
  bool allow = false;
  // While AllowExit is false, the editor refuses to close, and the form cannot close.
  f.grid->OnCellChanged = [&](TObject*, int, int, const WideString&, WideString&, bool& AllowExit) {
    AllowExit = allow;
  };
  ASSERT_TRUE(f.grid->FocusCell(2, 2));
  f.grid->SetEditorMode(true);
  ASSERT_TRUE(f.grid->GetEditorMode());
  f.grid->GetInplaceEditor()->SetText(u"typed");
  // The refused close never reaches the form's own OnCloseQuery.
  f.form.Close();
  EXPECT_TRUE(f.form.GetVisible());
  EXPECT_EQ(askedBefore, 0);
  // The form's own handler is back after each close attempt, and asked once the editor closes.
  allow = true;
  f.form.Close();
  EXPECT_EQ(askedBefore, 1);
  EXPECT_FALSE(f.form.GetVisible());
  bool canClose = true;
  // Calling the handler directly reaches the form's handler, so the grid no longer sits in front
  // of it.
  f.form.OnCloseQuery(&f.form, canClose);
  EXPECT_EQ(askedBefore, 2);
}

TEST(TabrixFocus, TheCloseQueryHookIsSetOnceAndRemovedByTheQuery) {
  TFormWithGrid f;
  int asked = 0;
  f.form.OnCloseQuery = [&](TObject*, bool& CanClose) {
    ++asked;
    CanClose = false;
  };
  // A second CM_CANCELMODE does not hook the query twice, so the form's handler runs once and its
  // false CanClose comes back through the hook.
  f.grid->Perform(CM_CANCELMODE, 0, 0);
  f.grid->Perform(CM_CANCELMODE, 0, 0);
  bool canClose = true;
  f.form.OnCloseQuery(&f.form, canClose);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(canClose);
  // Unhooked: the form's handler answers by itself now.
  f.form.OnCloseQuery(&f.form, canClose);
  EXPECT_EQ(asked, 2);
}

}  // namespace
