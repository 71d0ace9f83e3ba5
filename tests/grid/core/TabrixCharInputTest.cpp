/*
 * Checks typed characters on a focused grid and a few grid setters. A printable character opens
 * the cell editor, while read-only cells and control characters do not, and a refused opening must
 * not leak into the next one. The last tests cover how the two sort-on-click options depend on
 * each other, range checks on LeftCol, total width, and stretching the last column to the client
 * edge. Editor tests use TFocusedGrid, whose Type and Key helpers send keys; the others use a bare
 * grid.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "grid/core/lines/TabrixColumn.h"

namespace {

TEST(TabrixCharInput, TypingOpensTheEditorWithTheCharacter) {
  TFocusedGrid f;
  f.Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"old")));
  // With clear-on-char in the options, the typed "n" replaces the old text. Escape then cancels,
  // and the cell keeps "old".
  f.Type("n");
  ASSERT_TRUE(f.Grid.GetEditorMode());
  EXPECT_EQ(f.EditorText(), u"n");
  f.Key(Qt::Key_Escape);
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"old");
  // Without clear-on-char the character joins the text at the caret (at its end here).
  f.Grid.SetEditorOptions(TTabrixEditorOptions(f.Grid.GetEditorOptions()).Exclude(eoClearOnChar));
  f.Type("n");
  EXPECT_EQ(f.EditorText(), u"oldn");
  f.Key(Qt::Key_Escape);
  // Read-only cells and control characters never open it.
  f.Grid.GetCells(1, 1)->SetReadOnly(true);
  f.Type("z");
  EXPECT_FALSE(f.Grid.GetEditorMode());
  f.Grid.GetCells(1, 1)->SetReadOnly(false);
  // Both characters go straight in as WM_CHAR messages, with no key-down first.
  f.Grid.Perform(WM_CHAR, 127, 0);
  f.Grid.Perform(WM_CHAR, 8, 0);
  EXPECT_FALSE(f.Grid.GetEditorMode());
}

// Row select together with no edit-control handler makes ShowEditorChar refuse. After the options
// are restored, the next SetEditorMode must show the cell's "keep", not the refused 'q'.
TEST(TabrixCharInput, RefusedOpeningLeavesTheNextOpeningAlone) {
  TFocusedGrid f;
  f.Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"keep")));
  f.Grid.OnGetEditControl = nullptr;
  TTabrixOptions options = f.Grid.GetOptions();
  f.Grid.SetOptions(TTabrixOptions(options).Include(tbxoRowSelect));
  f.Grid.ShowEditorChar(u'q');
  EXPECT_FALSE(f.Grid.GetEditorMode());
  f.Grid.SetOptions(options);
  f.Grid.SetEditorMode(true);
  EXPECT_EQ(f.EditorText(), u"keep");
}

TEST(TabrixCharInput, SortClickSettersAndLeftCol) {
  TTabrix grid(nullptr);
  // While sort on click is on, GetSortOnDblClick reads true, and switching double click off has no
  // effect. It reads false only once both are off.
  grid.SetSortOnClick(true);
  EXPECT_TRUE(grid.GetSortOnDblClick());
  grid.SetSortOnDblClick(false);
  EXPECT_TRUE(grid.GetSortOnDblClick());
  grid.SetSortOnClick(false);
  grid.SetSortOnDblClick(false);
  EXPECT_FALSE(grid.GetSortOnDblClick());

  grid.SetColCount(30);
  grid.SetLeftCol(5);
  EXPECT_EQ(grid.GetLeftCol(), 5);
  // Neither 0 nor 30 is taken, so LeftCol stays 5.
  grid.SetLeftCol(0);
  grid.SetLeftCol(30);
  EXPECT_EQ(grid.GetLeftCol(), 5);
  // Total width is the sum of column widths: 30 default widths, then 29 default widths plus 10
  // once column 3 is set to 10.
  EXPECT_EQ(grid.GetTotalWidth(), 30 * grid.GetDefaultColWidth());
  grid.SetColWidths(3, 10);
  EXPECT_EQ(grid.GetTotalWidth(), 29 * grid.GetDefaultColWidth() + 10);
}

TEST(TabrixCharInput, AdjustRightHandColumnWidensTheLastColumn) {
  TTabrix grid(nullptr);
  grid.SetBounds(0, 0, 600, 200);
  grid.SetColCount(3);
  const int before = grid.GetColWidths(2);
  // On a 600-pixel-wide grid with three default columns, the last column is stretched until its
  // right edge meets the client width. The later call with both flags false reports no change.
  EXPECT_TRUE(grid.AdjustRightHandColumn(true, false));
  EXPECT_EQ(grid.GetX(2) + grid.GetColWidths(2), grid.GetClientWidth());
  EXPECT_GT(grid.GetColWidths(2), before);
  EXPECT_FALSE(grid.AdjustRightHandColumn(false, false));
}

TEST(TabrixCharInput, CommentHintUsesTheMergedAreasStart) {
  TTabrix grid(nullptr);
  grid.GetCells(1, 1)->SetHint("note");
  // hintCol starts at -2, so the check below proves the handler ran and received column -1.
  int hintCol = -2;
  grid.OnShowHint = [&](TObject*, int ACol, int, AnsiString& HintStr, bool&, THintInfo&) {
    hintCol = ACol;
    EXPECT_EQ(HintStr, "");
  };
  THintInfo info;
  // With a default THintInfo, the hint message reaches OnShowHint with an empty hint string, and
  // Perform returns 0.
  EXPECT_EQ(grid.Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr_t>(&info)), 0);
  EXPECT_EQ(hintCol, -1);
}

}  // namespace

TEST(TabrixCharInput, KeysTypedRightAfterTheOpeningCharacterFollowIt) {
  TFocusedGrid f;
  // A fast typist's keys are already waiting when the first one opens the editor: the second
  // reaches the editor, which now has the focus, before anything queued meanwhile could run.
  QTest::keyClicks(f.Grid.GetHandle(), QStringLiteral("3"));
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClicks(focus, QStringLiteral("4"));
  // processEvents runs anything queued behind the keys, so the check sees the final text "34".
  QApplication::processEvents();
  EXPECT_EQ(f.EditorText(), u"34");
}
