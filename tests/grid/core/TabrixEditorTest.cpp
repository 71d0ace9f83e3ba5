/*
 * Drives the grid's built-in in-place editor and its custom-control path through TFocusedGrid,
 * checking what is stored on close and in what event order. The cases cover refused openings,
 * formulas and text formats on store, exits the change handler refuses or rewrites, Esc, and
 * selection at opening. Others cover where the editor lies as columns change, as the grid scrolls
 * and over merged cells. The editor's text must match the painted cell pixel by pixel. Its context
 * menu is used by mouse and by key, and a custom control validates by throwing when focus leaves
 * it.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <vector>

#include "EditorFixture.h"
#include "GridScreen.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/Edit.h"
#include "platform/system/Exceptions.h"
#include "support/Popups.h"

namespace {

TEST(TabrixEditor, TypedNameIsStoredOnEnterAndTheCellBelowBecomesCurrent) {
  TFocusedGrid f;
  ASSERT_TRUE(f.Grid.Focused());
  ASSERT_EQ(f.Grid.GetCol(), 1);
  ASSERT_EQ(f.Grid.GetRow(), 1);
  f.Type("Ann Lee");
  ASSERT_TRUE(f.Grid.GetEditorMode());
  EXPECT_EQ(f.EditorText(), u"Ann Lee");
  f.Key(Qt::Key_Return);
  EXPECT_FALSE(f.Grid.GetEditorMode());
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"Ann Lee");
  // Enter moves down one row, from 1 to 2.
  EXPECT_EQ(f.Grid.GetRow(), 2);
  // Numbers are typed into numbers.
  f.Type("42");
  f.Key(Qt::Key_Tab);
  // Tab stores the text as a double, since it parses as a number, and moves right to column 2.
  EXPECT_EQ(VarType(f.ValueAt(1, 2)), varDouble);
  EXPECT_EQ(f.Grid.GetCol(), 2);
}

TEST(TabrixEditor, StartTextAndEventOrder) {
  TFocusedGrid f;
  std::vector<std::string> events;
  f.Grid.OnCellChanged = [&](TObject*, int, int, const WideString& Old, WideString&, bool&) {
    events.push_back("changed:" + WideToAnsi(Old));
  };
  f.Grid.OnCellChangedEx = [&](TObject*, int, int, const Variant&, Variant&) { events.push_back("changedEx"); };
  f.Grid.OnCellExit = [&](TObject*, int, int) { events.push_back("exit"); };
  f.Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"old")));
  // Opening loads the stored value as the editor's text.
  f.Grid.SetEditorMode(true);
  ASSERT_TRUE(f.Grid.GetEditorMode());
  EXPECT_EQ(f.EditorText(), u"old");
  // Closing without typing only leaves the cell.
  f.Grid.SetEditorMode(false);
  EXPECT_EQ(events, (std::vector<std::string>{"exit"}));
  events.clear();
  f.Grid.SetEditorMode(true);
  f.Grid.GetInplaceEditor()->SetText(u"new");
  // With changed text, the close raises changed with the old text, then changedEx, then exit, and
  // the new text is stored.
  f.Grid.SetEditorMode(false);
  EXPECT_EQ(events, (std::vector<std::string>{"changed:old", "changedEx", "exit"}));
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"new");
}

TEST(TabrixEditor, CellsThatNeverOpenTheEditor) {
  TFocusedGrid f;
  // Each blocker is undone before the next one, so only one reason keeps the editor shut at a
  // time.
  f.Grid.GetCells(1, 1)->SetReadOnly(true);
  f.Grid.SetEditorMode(true);
  EXPECT_FALSE(f.Grid.GetEditorMode());
  f.Grid.GetCells(1, 1)->SetReadOnly(false);
  f.Grid.GetCells(1, 1)->SetCheckBox(true);
  f.Grid.SetEditorMode(true);
  EXPECT_FALSE(f.Grid.GetEditorMode());
  f.Grid.GetCells(1, 1)->SetCheckBox(false);
  TTabrixOptions options = f.Grid.GetOptions();
  f.Grid.SetOptions(options.Exclude(tbxoEditing));
  f.Grid.SetEditorMode(true);
  EXPECT_FALSE(f.Grid.GetEditorMode());
}

TEST(TabrixEditor, FormulaTextAndFormatStoring) {
  TFocusedGrid f;
  f.Grid.SetSpreadsheetEnabled(true);
  f.Grid.SetEditorMode(true);
  // In spreadsheet mode, the outer spaces and the equals sign are dropped and references are
  // upper-cased, while the quoted string keeps its case.
  f.Grid.GetInplaceEditor()->SetText(u"  = a1+b2 & \"xy\"  ");
  f.Grid.SetEditorMode(false);
  EXPECT_EQ(f.Grid.GetCells(1, 1)->GetFormula(), u"A1+B2 & \"xy\"");
  // The formula comes back with its equals sign.
  f.Grid.SetEditorMode(true);
  EXPECT_EQ(f.EditorText(), u"=A1+B2 & \"xy\"");
  // A plain number replaces the formula and is stored as a double.
  f.Grid.GetInplaceEditor()->SetText(u"7");
  f.Grid.SetEditorMode(false);
  EXPECT_TRUE(f.Grid.GetCells(1, 1)->GetFormula().empty());
  EXPECT_EQ(VarType(f.ValueAt(1, 1)), varDouble);

  f.Grid.SetSpreadsheetEnabled(false);
  f.Grid.SetEditorMode(true);
  // Without spreadsheet mode, the same text is kept as a literal string.
  f.Grid.GetInplaceEditor()->SetText(u"=a1");
  f.Grid.SetEditorMode(false);
  EXPECT_TRUE(f.Grid.GetCells(1, 1)->GetFormula().empty());
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"=a1");

  // The @ text format keeps 007 a string with its leading zeros instead of the number 7.
  f.Grid.GetCells(1, 1)->SetFormat(u"@");
  f.Grid.SetEditorMode(true);
  f.Grid.GetInplaceEditor()->SetText(u"007");
  f.Grid.SetEditorMode(false);
  EXPECT_EQ(VarType(f.ValueAt(1, 1)), varOleStr);
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"007");
}

TEST(TabrixEditor, RefusedAndRewrittenExits) {
  TFocusedGrid f;
  bool allow = false;
  f.Grid.OnCellChanged = [&](TObject*, int, int, const WideString&, WideString& NewText, bool& AllowExit) {
    AllowExit = allow;
    NewText = u"fixed";
  };
  int setEditText = 0;
  f.Grid.OnSetEditText = [&](TObject*, int, int, const WideString&) { ++setEditText; };
  f.Grid.SetEditorMode(true);
  f.Grid.GetInplaceEditor()->SetText(u"typed");
  // While the close is refused, CheckEditorMode returns true, the editor shows the handler's
  // rewrite, OnSetEditText is not called and nothing is stored.
  const int before = setEditText;
  EXPECT_TRUE(f.Grid.CheckEditorMode());
  EXPECT_EQ(f.EditorText(), u"fixed");
  EXPECT_EQ(setEditText, before);
  EXPECT_TRUE(f.Grid.GetCells(1, 1)->GetValue().Type() == varEmpty);
  // A refused close keeps every caller from moving on.
  EXPECT_FALSE(f.Grid.FocusCell(2, 2));
  allow = true;
  // Once the exit is allowed, CheckEditorMode returns false and the rewritten text is stored.
  EXPECT_FALSE(f.Grid.CheckEditorMode());
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"fixed");
}

TEST(TabrixEditor, EscapeRestoresRowHeightAndStoresNothing) {
  TFocusedGrid f;
  std::vector<std::string> events;
  f.Grid.OnCellChanged = [&](TObject*, int, int, const WideString&, WideString&, bool&) {
    events.push_back("changed");
  };
  f.Grid.OnCellExit = [&](TObject*, int, int) { events.push_back("exit"); };
  const int height = f.Grid.GetRowHeights(1);
  f.Grid.SetEditorMode(true);
  // Four lines of text make the row grow while the editor is open.
  f.Grid.GetInplaceEditor()->SetText(u"a\r\nb\r\nc\r\nd");
  EXPECT_GT(f.Grid.GetRowHeights(1), height);
  // Esc gives the row back its height, stores nothing and raises only exit, never changed.
  f.Key(Qt::Key_Escape);
  EXPECT_FALSE(f.Grid.GetEditorMode());
  EXPECT_EQ(f.Grid.GetRowHeights(1), height);
  EXPECT_TRUE(f.Grid.GetCells(1, 1)->GetValue().Type() == varEmpty);
  EXPECT_EQ(events, (std::vector<std::string>{"exit"}));
}

TEST(TabrixEditor, SelectionOptionsAtOpening) {
  TFocusedGrid f;
  f.Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"hello")));
  TTabrixEditorOptions options = f.Grid.GetEditorOptions();
  // eoSelectAll selects all five letters of "hello". With eoCursorAtEnd instead, the caret sits
  // after them at 5 with nothing selected.
  f.Grid.SetEditorOptions(TTabrixEditorOptions(options).Exclude(eoCursorAtEnd).Include(eoSelectAll));
  f.Grid.SetEditorMode(true);
  EXPECT_EQ(f.Grid.GetInplaceEditor()->GetSelLength(), 5);
  f.Grid.SetEditorMode(false);
  f.Grid.SetEditorOptions(TTabrixEditorOptions(options).Exclude(eoSelectAll).Include(eoCursorAtEnd));
  f.Grid.SetEditorMode(true);
  EXPECT_EQ(f.Grid.GetInplaceEditor()->GetSelStart(), 5);
  EXPECT_EQ(f.Grid.GetInplaceEditor()->GetSelLength(), 0);
}

TEST(TabrixEditor, EditorLiesOverTheCellAndFollowsScrolling) {
  TFocusedGrid f;
  f.Grid.SetRowCount(60);
  f.Grid.SetEditorMode(true);
  TTabrixInplaceEdit* editor = f.Grid.GetInplaceEditor();
  const TRect cell = f.Grid.CellRect(1, 1);
  const TPoint offset = f.Grid.ClientAreaOffset();
  // The editor's left and top are the cell rect moved by the client area offset, and its width is
  // the cell's width.
  EXPECT_EQ(editor->GetLeft(), cell.Left + offset.X);
  EXPECT_EQ(editor->GetTop(), cell.Top + offset.Y);
  EXPECT_EQ(editor->GetWidth(), cell.Width());
  EXPECT_TRUE(editor->GetVisible());
  // Scrolling row 1 out of view hides the editor, and scrolling back shows it again.
  f.Grid.SetTopRow(30);
  EXPECT_FALSE(editor->GetVisible());
  f.Grid.SetTopRow(1);
  EXPECT_TRUE(editor->GetVisible());
}

TEST(TabrixEditor, EditorFollowsItsCellWhenAColumnWidthChanges) {
  TFocusedGrid f;
  ASSERT_TRUE(f.Grid.FocusCell(2, 1));
  f.Type("wide");
  ASSERT_TRUE(f.Grid.GetEditorMode());
  TTabrixInplaceEdit* editor = f.Grid.GetInplaceEditor();
  const TPoint offset = f.Grid.ClientAreaOffset();
  const struct {
    int Col;
    uint16_t Width;
  } widths[] = {{1, 110}, {2, 150}, {0, 30}};
  for (const auto& width : widths) {
    // Resizing column 1 shifts cell 2,1, resizing column 2 changes its width, and resizing column
    // 0 shifts it again. After each change the editor must still match the cell.
    f.Grid.SetColWidths(width.Col, width.Width);
    const TRect cell = f.Grid.CellRect(2, 1);
    EXPECT_EQ(editor->GetLeft(), cell.Left + offset.X) << "column " << width.Col;
    EXPECT_EQ(editor->GetWidth(), cell.Width()) << "column " << width.Col;
  }
  // The typed text survives all the resizes.
  EXPECT_EQ(f.EditorText(), u"wide");
}

// Where dark pixels lie inside a rectangle of an image: the leftmost, and the top of each band
// of rows that holds any (a line of text).
struct TInk {
  // Stays -1 until a dark pixel is found.
  int Left = -1;
  // The row index where each run of dark rows begins.
  std::vector<int> LineTops;
};

// Scans rows from top to bottom. A pixel is dark when its gray level is below 128, and a row with
// any dark pixel starts a new line only when the row above had none.
TInk InkIn(const QImage& Image, const TRect& R) {
  constexpr int kDark = 128;
  TInk ink;
  bool inLine = false;
  for (int y = R.Top; y < R.Bottom; ++y) {
    bool dark = false;
    for (int x = R.Left; x < R.Right; ++x) {
      if (qGray(Image.pixel(x, y)) >= kDark) continue;
      dark = true;
      if (ink.Left < 0 || x < ink.Left) ink.Left = x;
    }
    // Only the first dark row after a light one is recorded, so each line of text counts once.
    if (dark && !inLine) ink.LineTops.push_back(y);
    inLine = dark;
  }
  return ink;
}

TEST(TabrixEditor, TheEditorsTextLiesWhereTheCellPaintsIt) {
  TFocusedGrid f;
  // A 90 pixel column with word wrap and a 100 pixel row force the sentence onto several lines.
  f.Grid.SetWordWrap(true);
  f.Grid.SetColWidths(1, 90);
  f.Grid.SetRowHeights(2, 100);
  const WideString text = u"Runners finish the race at the line before noon";
  f.Grid.GetCells(1, 2)->SetValue(Variant(text));
  const TRect cell = f.Grid.CellRect(1, 2);
  // One pixel in from every side keeps the grid lines out of the ink count.
  const TRect inside = Rect(cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1);
  const TInk painted = InkIn(RenderClient(f.Grid), inside);
  ASSERT_GE(painted.LineTops.size(), 3u) << "the text wraps";

  ASSERT_TRUE(f.Grid.FocusCell(1, 2));
  f.Key(Qt::Key_F2);
  ASSERT_TRUE(f.Grid.GetEditorMode());
  TTabrixInplaceEdit* editor = f.Grid.GetInplaceEditor();
  ASSERT_EQ(f.EditorText(), text);
  // No selection and no caret, so that only the text is dark.
  editor->SetSelStart(0);
  static_cast<QTextEdit*>(editor->GetHandle())->setCursorWidth(0);
  const TInk edited = InkIn(RenderClient(f.Grid), inside);
  // Both the left edge of the ink and the top of each line must match between the painted cell and
  // the open editor.
  EXPECT_EQ(edited.Left, painted.Left) << "the text starts at the same column";
  EXPECT_EQ(edited.LineTops, painted.LineTops) << "the lines break and lie as the cell paints them";
}

TEST(TabrixEditor, EditorOverAPartlyScrolledMergedCellLeavesItsGridLinesShowing) {
  TFocusedGrid f;
  f.Grid.SetRowCount(40);
  // Rows 5 to 8 of column 3 become one merged cell.
  f.Grid.MergeVert(3, 5, 8, u"");
  ASSERT_TRUE(f.Grid.FocusCell(3, 5));
  f.Key(Qt::Key_F2);
  ASSERT_TRUE(f.Grid.GetEditorMode());
  f.Grid.SetTopRow(7);
  // Rows 7 and 8 of the merged cell show below the fixed row; its right and bottom lines stay out.
  const TRect cell = f.Grid.CellRect(3, 5);
  EXPECT_EQ(cell, (TRect{192, 17, 255, 50}));
  TTabrixInplaceEdit* editor = f.Grid.GetInplaceEditor();
  const TPoint offset = f.Grid.ClientAreaOffset();
  EXPECT_TRUE(editor->GetVisible());
  // The editor ends at the cell rect's right and bottom, 255 and 50, so the merged cell's own
  // right and bottom lines stay uncovered.
  EXPECT_EQ(editor->GetLeft() + editor->GetWidth(), 255 + offset.X);
  EXPECT_EQ(editor->GetTop() + editor->GetHeight(), 50 + offset.Y);
}

// The menu the window system shows, once it is up.
QMenu* ShownMenu() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* menu = qobject_cast<QMenu*>(window);
    if (menu != nullptr && menu->isVisible()) return menu;
  }
  return nullptr;
}

// Right-clicks the open editor through the window system, which opens its menu, and once the menu
// is up chooses the item at Position (separators not counted) with the mouse or with the arrow
// keys and Enter.
void ChooseFromEditorMenu(TFocusedGrid& F, int Position, bool ByMouse) {
  // A 10 ms timer plays the user. It waits until a menu is shown, stops itself and then picks the
  // item.
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    QMenu* menu = ShownMenu();
    if (menu == nullptr) return;
    user.stop();
    if (ByMouse) {
      std::vector<QAction*> items;
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) items.push_back(action);
      }
      QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(items.at(Position)).center());
    } else {
      // Position + 1 presses of Down, because the first Down highlights item 0; Return then
      // triggers it.
      for (int i = 0; i <= Position; ++i) QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    }
  });
  user.start(10);
  QWidget* editor = F.Grid.GetInplaceEditor()->GetHandle();
  QWindow* window = editor->window()->windowHandle();
  const QPoint at = editor->mapTo(editor->window(), QPoint(5, 5));
  QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
  // Finished only when the timer has acted and no menu is shown any more.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !user.isActive() && ShownMenu() == nullptr; }, kPatienceMs));
  QApplication::processEvents();
}

TEST(TabrixEditor, TheEditorsMenuActsOnTheOpenEditor) {
  struct TCase {
    const char* Name;
    int Position;
    std::function<void(TFocusedGrid&)> Check;
  };
  // Positions count only non-separator items: Undo, Cut, Copy, Paste, Delete and Select All at 0
  // to 5.
  const TCase cases[] = {
      {"Undo", 0, [](TFocusedGrid& F) { EXPECT_EQ(F.EditorText(), u"abc"); }},
      {"Cut", 1,
       [](TFocusedGrid& F) {
         EXPECT_EQ(F.EditorText(), u"a");
         EXPECT_EQ(Clipboard()->GetWideText(), u"bc");
       }},
      {"Copy", 2,
       [](TFocusedGrid& F) {
         EXPECT_EQ(F.EditorText(), u"abc");
         EXPECT_EQ(Clipboard()->GetWideText(), u"bc");
       }},
      {"Paste", 3, [](TFocusedGrid& F) { EXPECT_EQ(F.EditorText(), u"aXY"); }},
      {"Delete", 4, [](TFocusedGrid& F) { EXPECT_EQ(F.EditorText(), u"a"); }},
      {"Select All", 5, [](TFocusedGrid& F) { EXPECT_EQ(F.Grid.GetInplaceEditor()->GetSelLength(), 3); }},
  };
  for (const bool byMouse : {true, false}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (byMouse ? " by mouse" : " by key"));
      TFocusedGrid f;
      Clipboard()->SetWideText(u"XY");
      f.Type("abc");
      ASSERT_TRUE(f.Grid.GetEditorMode());
      // Two Shift+Left presses select "bc" of "abc". Cut and Copy therefore put bc on the
      // clipboard, and Paste replaces it with XY.
      f.Key(Qt::Key_Left, Qt::ShiftModifier);
      f.Key(Qt::Key_Left, Qt::ShiftModifier);
      ASSERT_EQ(f.Grid.GetInplaceEditor()->GetSelLength(), 2);
      if (c.Position == 0) {
        // Something to undo: the selection deleted by its key.
        f.Key(Qt::Key_Delete);
        ASSERT_EQ(f.EditorText(), u"a");
      }
      ChooseFromEditorMenu(f, c.Position, byMouse);
      ASSERT_TRUE(f.Grid.GetEditorMode()) << "the menu closed the editor";
      QWidget* editor = f.Grid.GetInplaceEditor()->GetHandle();
      // The form is activated again after the popup, so that keyboard focus can return to the
      // editor.
      ASSERT_TRUE(ReactivateAfterPopup(editor->window()));
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor; }, kPatienceMs))
          << "the editor has the keyboard again";
      c.Check(f);
      EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"") << "nothing is stored while the editor stays open";
    }
  }
}

TEST(TabrixEditor, OwnerMustBeAGrid) {
  TEdit owner(nullptr);
  // An in-place editor whose owner is not a grid throws EInvalidCast when it is built.
  EXPECT_THROW(TTabrixInplaceEdit{&owner}, EInvalidCast);
}

// Throws on CM_EXIT while Refuse is set, which stands for a control that rejects its input when
// focus leaves.
class TRefusingEdit : public TEdit {
 public:
  using TEdit::TEdit;
  bool Refuse = true;
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_EXIT && Refuse) throw Exception("Incomplete input");
    TEdit::WndProc(Message);
  }
};

TEST(TabrixEditor, CustomEditControlLoadsValidatesAndStores) {
  TFocusedGrid f;
  TRefusingEdit edit(nullptr);
  f.Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"start")));
  f.Grid.OnGetEditControl = [&](TObject*, int, int, TWinControl*& Control) { Control = &edit; };
  int errors = 0;
  f.Grid.OnEditControlValidateError = [&](TObject*, int, int, const AnsiString& Message) {
    EXPECT_EQ(Message, "Incomplete input");
    ++errors;
  };
  f.Grid.SetEditorMode(true);
  ASSERT_EQ(f.Grid.GetCustomEditControl(), &edit);
  EXPECT_EQ(edit.GetText(), "start");
  edit.SetText("12");
  // Each refused close returns true and reports the exception's message through
  // OnEditControlValidateError, so two tries give two errors.
  EXPECT_TRUE(f.Grid.CheckEditorMode());
  EXPECT_TRUE(f.Grid.CheckEditorMode());
  EXPECT_EQ(errors, 2);
  edit.Refuse = false;
  // Once the exit passes, the grid drops the custom control, stores its text and hides it.
  EXPECT_FALSE(f.Grid.CheckEditorMode());
  EXPECT_EQ(f.Grid.GetCustomEditControl(), nullptr);
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"12");
  EXPECT_FALSE(edit.GetVisible());
}

TEST(TabrixEditor, AValueSetWhileACustomEditControlIsOpenShowsInIt) {
  TFocusedGrid f;
  TEdit edit(nullptr);
  f.Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"start")));
  f.Grid.OnGetEditControl = [&](TObject*, int, int, TWinControl*& Control) { Control = &edit; };
  f.Key(Qt::Key_F2);
  ASSERT_EQ(f.Grid.GetCustomEditControl(), &edit);
  // A value the program sets while the custom control is open goes into that control, and the
  // built-in editor stays empty.
  f.Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"from the program")));
  EXPECT_EQ(edit.GetText(), "from the program");
  EXPECT_EQ(f.Grid.GetInplaceEditor()->GetText(), u"");
  // A boolean shows as FALSE, the same display text the cell gives it.
  f.Grid.GetCells(1, 1)->SetValue(Variant(false));
  EXPECT_EQ(edit.GetText(), "FALSE");
}

}  // namespace
