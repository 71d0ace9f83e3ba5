/*
 * Key presses are sent to a focused grid through the TFocusedGrid fixture's Key, Type and
 * KeyWithText. Each test checks where the current cell goes and what the in-place editor holds.
 * The cases cover arrows over merged and disabled cells, Enter under spreadsheet navigation, Tab
 * with tab stops and wrapping, keys an open editor keeps, and Alt combinations. They also cover
 * how disabling cells moves or removes the current cell. Current packs the current column and row
 * into one pair, so each position is checked with one comparison.
 */
#include <gtest/gtest.h>

#include <utility>

#include "EditorFixture.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/selection/TabrixSelection.h"
#include "platform/controls/KeyCodes.h"
#include "platform/system/Exceptions.h"

namespace {

TGridCoord Current(TTabrix& Grid) { return TGridCoord{Grid.GetCol(), Grid.GetRow()}; }

TEST(TabrixKeyboard, ArrowsStepOverMergedAndDisabledCells) {
  TFocusedGrid f;
  f.Grid.SetColCount(8);
  // Columns 2 to 4 of row 1 become one cell. Right from column 1 lands on it, read as 2,1, and the
  // next Right skips past it to 5.
  f.Grid.MergeHoriz(2, 4, 1, u"");
  f.Key(Qt::Key_Right);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{2, 1}));
  f.Key(Qt::Key_Right);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{5, 1}));
  f.Key(Qt::Key_Left);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{2, 1}));
  // A run of disabled cells is passed over.
  f.Grid.GetCells(6, 2)->SetEnabled(false);
  // With column 6 disabled and column 7 enabled, Right from 5,2 passes over 6 and lands on 7.
  f.Grid.GetCells(7, 2)->SetEnabled(true);
  ASSERT_TRUE(f.Grid.FocusCell(5, 2));
  f.Key(Qt::Key_Right);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{7, 2}));
  // Ctrl+Up scrolls without moving the current cell.
  f.Grid.SetRowCount(40);
  f.Grid.SetTopRow(5);
  ASSERT_TRUE(f.Grid.FocusCell(1, 6));
  f.Key(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(f.Grid.GetTopRow(), 4);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{1, 6}));
}

TEST(TabrixKeyboard, ArrowsAcrossAMergedCellKeepTheRowOrColumnTheyCameAlong) {
  {
    TFocusedGrid f;
    // Rows 2 to 4 of column 3 become one cell. Entered from row 4 it reads as 3,2, its first
    // position, yet the next Right goes on along row 4 to 4,4.
    f.Grid.MergeVert(3, 2, 4, u"");
    ASSERT_TRUE(f.Grid.FocusCell(2, 4));
    f.Key(Qt::Key_Right);
    EXPECT_EQ(Current(f.Grid), (TGridCoord{3, 2}));
    f.Key(Qt::Key_Right);
    EXPECT_EQ(Current(f.Grid), (TGridCoord{4, 4}));
    f.Key(Qt::Key_Left);
    f.Key(Qt::Key_Left);
    EXPECT_EQ(Current(f.Grid), (TGridCoord{2, 4}));
    // A cell made current otherwise goes on from its own first row.
    f.Key(Qt::Key_Right);
    // Reaching the merged cell by FocusCell gives it no row it came along, so Right leaves from
    // its first row, 2.
    ASSERT_TRUE(f.Grid.FocusCell(4, 1));
    ASSERT_TRUE(f.Grid.FocusCell(3, 2));
    f.Key(Qt::Key_Right);
    EXPECT_EQ(Current(f.Grid), (TGridCoord{4, 2}));
  }
  TFocusedGrid f;
  // Columns 1 to 3 of row 2 are merged. Up from 3,3 lands on the merged cell, reported as 1,2, and
  // Down goes back to column 3.
  f.Grid.MergeHoriz(1, 3, 2, u"");
  ASSERT_TRUE(f.Grid.FocusCell(3, 3));
  f.Key(Qt::Key_Up);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{1, 2}));
  f.Key(Qt::Key_Down);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{3, 3}));
}

TEST(TabrixKeyboard, EnterWithSpreadsheetNavigation) {
  TFocusedGrid f;
  // The fixture's grid has soExcelStyleNavigation on, so Enter moves down a row and Shift+Enter
  // up.
  ASSERT_TRUE(f.Grid.GetSpreadsheetOptions().Contains(soExcelStyleNavigation));
  f.Key(Qt::Key_Return);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{1, 2}));
  f.Key(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{1, 1}));
  // Shift+Enter moved without extending the selection.
  EXPECT_EQ(f.Grid.TCustomGrid::GetSelection(), (TGridRect{1, 1, 1, 1}));
  // Down from the last row with the editor open commits and stays.
  ASSERT_TRUE(f.Grid.FocusCell(1, f.Grid.GetRowCount() - 1));
  f.Type("x");
  ASSERT_TRUE(f.Grid.GetEditorMode());
  // The last row has no row below it. Down commits the typed x, closes the editor and leaves the
  // current row where it was.
  f.Key(Qt::Key_Down);
  EXPECT_FALSE(f.Grid.GetEditorMode());
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, f.Grid.GetRowCount() - 1)), u"x");
  EXPECT_EQ(f.Grid.GetRow(), f.Grid.GetRowCount() - 1);
}

TEST(TabrixKeyboard, TabWalkHonoursTabStopsAndWraps) {
  TFocusedGrid f;
  // Column 2 is no tab stop, so Tab from 1,1 goes to 3,1. Two more Tabs pass 4,1 and go on to 1,2,
  // and Shift+Backtab returns to 4,1.
  f.Grid.SetTabStops(2, false);
  f.Key(Qt::Key_Tab);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{3, 1}));
  f.Key(Qt::Key_Tab);
  f.Key(Qt::Key_Tab);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{1, 2}));
  f.Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{4, 1}));
  // From the last cell, without tab-through, the cell stays; with it the walk wraps.
  ASSERT_TRUE(f.Grid.FocusCell(4, 4));
  f.Key(Qt::Key_Tab);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{4, 4}));
  f.Grid.SetOptions(TTabrixOptions(f.Grid.GetOptions()).Include(tbxoTabThrough));
  f.Key(Qt::Key_Tab);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{1, 1}));
  // No column qualifies: the current cell stays.
  for (int c = 0; c < f.Grid.GetColCount(); ++c) f.Grid.SetTabStops(c, false);
  f.Key(Qt::Key_Tab);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{1, 1}));
  EXPECT_THROW(f.Grid.GetTabStops(f.Grid.GetColCount()), EInvalidGridOperation);
}

TEST(TabrixKeyboard, EditorKeepsKeysThatMoveInsideItsText) {
  TFocusedGrid f;
  f.Type("ab");
  ASSERT_TRUE(f.Grid.GetEditorMode());
  // The caret starts at the end of "ab", position 2. Left moves it to 1 and keeps the editor open.
  f.Key(Qt::Key_Left);
  EXPECT_TRUE(f.Grid.GetEditorMode());
  EXPECT_EQ(f.Grid.GetInplaceEditor()->GetSelStart(), 1);
  // Right in the middle moves the caret; at the end it leaves the cell.
  f.Key(Qt::Key_Right);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{1, 1}));
  f.Key(Qt::Key_Right);
  EXPECT_FALSE(f.Grid.GetEditorMode());
  EXPECT_EQ(Current(f.Grid), (TGridCoord{2, 1}));
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"ab");
}

TEST(TabrixKeyboard, UpAndDownMoveBetweenTheShownLinesOfAWrappedCell) {
  TFocusedGrid f;
  // At width 70 with word wrap the eight words show as five lines, and F2 opens the editor with
  // the caret on the last line, 4.
  f.Grid.SetColWidths(1, 70);
  f.Grid.SetWordWrap(true);
  f.Grid.GetCells(1, 2)->SetValue(Variant(WideString(u"one two three four five six seven eight")));
  ASSERT_TRUE(f.Grid.FocusCell(1, 2));
  f.Key(Qt::Key_F2);
  ASSERT_TRUE(f.Grid.GetEditorMode());
  TTabrixInplaceEdit* editor = f.Grid.GetInplaceEditor();
  ASSERT_EQ(editor->GetLineCount(), 5);
  ASSERT_EQ(editor->GetCaretLine(), 4);
  // Up walks the lines of the one paragraph; only on the first line does it leave the cell.
  for (int line = 3; line >= 0; --line) {
    f.Key(Qt::Key_Up);
    EXPECT_TRUE(f.Grid.GetEditorMode());
    EXPECT_EQ(editor->GetCaretLine(), line);
    EXPECT_EQ(Current(f.Grid), (TGridCoord{1, 2}));
  }
  f.Key(Qt::Key_Down);
  EXPECT_EQ(editor->GetCaretLine(), 1);
  EXPECT_TRUE(f.Grid.GetEditorMode());
  f.Key(Qt::Key_Up);
  f.Key(Qt::Key_Up);
  EXPECT_FALSE(f.Grid.GetEditorMode());
  EXPECT_EQ(Current(f.Grid), (TGridCoord{1, 1}));
}

TEST(TabrixKeyboard, AltEnterBreaksLinesOnlyInMultiLineCells) {
  TFocusedGrid f;
  ASSERT_TRUE(f.Grid.GetOptions().Contains(tbxoMultiLineCells));
  f.Type("a");
  // In a multi-line cell Alt+Enter inserts a CR LF pair. With tbxoMultiLineCells off the same key
  // adds nothing.
  f.Key(Qt::Key_Return, Qt::AltModifier);
  f.Type("b");
  EXPECT_EQ(f.EditorText(), u"a\r\nb");
  // Escape drops the edit, so the next Type opens the editor afresh on "a".
  f.Key(Qt::Key_Escape);
  f.Grid.SetOptions(TTabrixOptions(f.Grid.GetOptions()).Exclude(tbxoMultiLineCells));
  f.Type("a");
  f.Key(Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(f.EditorText(), u"a");
}

TEST(TabrixKeyboard, AltLettersTypeNothing) {
  TFocusedGrid f;
  f.Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"keep")));
  // KeyWithText sends the key with its text, as a system keyboard reports it. With Alt held, that
  // text must neither open the editor nor enter it.
  f.KeyWithText(Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
  EXPECT_FALSE(f.Grid.GetEditorMode());
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"keep");
  // Nor in the open editor.
  f.Key(Qt::Key_F2);
  ASSERT_TRUE(f.Grid.GetEditorMode());
  f.KeyWithText(Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
  EXPECT_EQ(f.EditorText(), u"keep");
}

TEST(TabrixKeyboard, AltEnterBreaksTheLineOnce) {
  TFocusedGrid f;
  // Without spreadsheet navigation Enter itself types a line break in a multi-line cell.
  f.Grid.SetSpreadsheetOptions(
      TTabrixSpreadsheetOptions(f.Grid.GetSpreadsheetOptions()).Exclude(soExcelStyleNavigation));
  f.Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"ab")));
  f.Key(Qt::Key_F2);
  // The "\r" that arrives with Alt+Enter must not add a second line break, so the text is
  // "ab\r\ncd" and is committed as such.
  f.KeyWithText(Qt::Key_Return, Qt::AltModifier, QStringLiteral("\r"));
  f.Type("cd");
  EXPECT_EQ(f.EditorText(), u"ab\r\ncd");
  f.Key(Qt::Key_Down);
  f.Key(Qt::Key_Down);
  EXPECT_FALSE(f.Grid.GetEditorMode());
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"ab\r\ncd");
}

TEST(TabrixKeyboard, DisablingTheCurrentCellMovesTheFocusOn) {
  TFocusedGrid f;
  // The 2 by 2 merged cell at 1,1 is current when it is disabled.
  f.Grid.MergeRect(TGridRect{1, 1, 2, 2}, false, u"", u"");
  ASSERT_EQ(Current(f.Grid), (TGridCoord{1, 1}));
  f.Grid.GetCells(1, 1)->SetEnabled(false);
  // The next cell in reading order after the merged cell's last position takes the focus.
  EXPECT_EQ(Current(f.Grid), (TGridCoord{3, 2}));
  EXPECT_TRUE(f.Grid.GetSelectionObject()->IsCoordSelected(3, 2));
  EXPECT_FALSE(f.Grid.GetSelectionObject()->IsCoordSelected(1, 1));
  // Typing now goes to 3,2. Escape discards the x and Enter stores the y, while the disabled 1,1
  // keeps its empty value.
  f.Type("x");
  f.Key(Qt::Key_Escape);
  EXPECT_EQ(VarToWideStr(f.ValueAt(3, 2)), u"");
  f.Type("y");
  f.Key(Qt::Key_Return);
  EXPECT_EQ(VarToWideStr(f.ValueAt(3, 2)), u"y");
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"");
  // Past the end of the grid the search goes on from its first row.
  ASSERT_TRUE(f.Grid.FocusCell(4, 4));
  // From 4,4, the last cell, the search wraps to row 1. 1,1 and 2,1 belong to the disabled merged
  // cell, so 3,1 is next.
  f.Grid.GetCells(4, 4)->SetEnabled(false);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{3, 1}));
}

TEST(TabrixKeyboard, WithNoEnabledCellLeftThereIsNoCurrentCell) {
  TFocusedGrid f;
  f.Grid.SetColCount(3);
  f.Grid.SetRowCount(3);
  // The data cells run from 1 to 2 in each direction. Disabling three leaves only 1,1, and
  // disabling that one leaves no current cell, read as -1,-1, and an empty selection.
  for (auto [col, row] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}})
    f.Grid.GetCells(col, row)->SetEnabled(false);
  ASSERT_EQ(Current(f.Grid), (TGridCoord{1, 1}));
  f.Grid.GetCells(1, 1)->SetEnabled(false);
  EXPECT_EQ(Current(f.Grid), (TGridCoord{-1, -1}));
  EXPECT_EQ(f.Grid.GetSelectionObject()->GetRect(), (TGridRect{-1, -1, -1, -1}));
  // Keys find nothing to type into or move.
  f.Type("x");
  f.Key(Qt::Key_Down);
  EXPECT_FALSE(f.Grid.GetEditorMode());
  EXPECT_EQ(Current(f.Grid), (TGridCoord{-1, -1}));
  for (int col = 1; col < 3; ++col) {
    for (int row = 1; row < 3; ++row) EXPECT_TRUE(f.ValueAt(col, row).Type() == varEmpty);
  }
}

TEST(TabrixKeyboard, DeleteClearsTheSelectionAndSpaceTicksCheckBoxes) {
  TFocusedGrid f;
  f.Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"gone")));
  // Delete empties the selected cell's value, and Space on a check-box cell checks it.
  f.Key(Qt::Key_Delete);
  EXPECT_TRUE(f.Grid.GetCells(1, 1)->GetValue().Type() == varEmpty);
  f.Grid.GetCells(1, 1)->SetCheckBox(true);
  f.Key(Qt::Key_Space);
  EXPECT_TRUE(f.Grid.GetCells(1, 1)->GetCheckBoxChecked());
  // Ctrl+A without range or multiple selection does nothing.
  f.Grid.SetOptions(TTabrixOptions(f.Grid.GetOptions()).Exclude(tbxoRangeSelect).Exclude(tbxoMultiSelect));
  f.Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(f.Grid.TCustomGrid::GetSelection(), (TGridRect{1, 1, 1, 1}));
}

}  // namespace
