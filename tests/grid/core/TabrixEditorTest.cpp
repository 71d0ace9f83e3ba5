#include <gtest/gtest.h>

#include <vector>

#include "EditorFixture.h"
#include "platform/controls/Edit.h"
#include "platform/system/Exceptions.h"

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
  EXPECT_EQ(f.Grid.GetRow(), 2);
  // Numbers are typed into numbers.
  f.Type("42");
  f.Key(Qt::Key_Tab);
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
  f.Grid.SetEditorMode(true);
  ASSERT_TRUE(f.Grid.GetEditorMode());
  EXPECT_EQ(f.EditorText(), u"old");
  // Closing without typing only leaves the cell.
  f.Grid.SetEditorMode(false);
  EXPECT_EQ(events, (std::vector<std::string>{"exit"}));
  events.clear();
  f.Grid.SetEditorMode(true);
  f.Grid.GetInplaceEditor()->SetText(u"new");
  f.Grid.SetEditorMode(false);
  EXPECT_EQ(events, (std::vector<std::string>{"changed:old", "changedEx", "exit"}));
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"new");
}

TEST(TabrixEditor, CellsThatNeverOpenTheEditor) {
  TFocusedGrid f;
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
  f.Grid.GetInplaceEditor()->SetText(u"  = a1+b2 & \"xy\"  ");
  f.Grid.SetEditorMode(false);
  EXPECT_EQ(f.Grid.GetCells(1, 1)->GetFormula(), u"A1+B2 & \"xy\"");
  // The formula comes back with its equals sign.
  f.Grid.SetEditorMode(true);
  EXPECT_EQ(f.EditorText(), u"=A1+B2 & \"xy\"");
  f.Grid.GetInplaceEditor()->SetText(u"7");
  f.Grid.SetEditorMode(false);
  EXPECT_TRUE(f.Grid.GetCells(1, 1)->GetFormula().empty());
  EXPECT_EQ(VarType(f.ValueAt(1, 1)), varDouble);

  f.Grid.SetSpreadsheetEnabled(false);
  f.Grid.SetEditorMode(true);
  f.Grid.GetInplaceEditor()->SetText(u"=a1");
  f.Grid.SetEditorMode(false);
  EXPECT_TRUE(f.Grid.GetCells(1, 1)->GetFormula().empty());
  EXPECT_EQ(VarToWideStr(f.ValueAt(1, 1)), u"=a1");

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
  const int before = setEditText;
  EXPECT_TRUE(f.Grid.CheckEditorMode());
  EXPECT_EQ(f.EditorText(), u"fixed");
  EXPECT_EQ(setEditText, before);
  EXPECT_TRUE(f.Grid.GetCells(1, 1)->GetValue().Type() == varEmpty);
  // A refused close keeps every caller from moving on.
  EXPECT_FALSE(f.Grid.FocusCell(2, 2));
  allow = true;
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
  f.Grid.GetInplaceEditor()->SetText(u"a\r\nb\r\nc\r\nd");
  EXPECT_GT(f.Grid.GetRowHeights(1), height);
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
  EXPECT_EQ(editor->GetLeft(), cell.Left + offset.X);
  EXPECT_EQ(editor->GetTop(), cell.Top + offset.Y);
  EXPECT_EQ(editor->GetWidth(), cell.Width());
  EXPECT_TRUE(editor->GetVisible());
  f.Grid.SetTopRow(30);
  EXPECT_FALSE(editor->GetVisible());
  f.Grid.SetTopRow(1);
  EXPECT_TRUE(editor->GetVisible());
}

TEST(TabrixEditor, EditorOverAPartlyScrolledMergedCellLeavesItsGridLinesShowing) {
  TFocusedGrid f;
  f.Grid.SetRowCount(40);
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
  EXPECT_EQ(editor->GetLeft() + editor->GetWidth(), 255 + offset.X);
  EXPECT_EQ(editor->GetTop() + editor->GetHeight(), 50 + offset.Y);
}

TEST(TabrixEditor, OwnerMustBeAGrid) {
  TEdit owner(nullptr);
  EXPECT_THROW(TTabrixInplaceEdit{&owner}, EInvalidCast);
}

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
  EXPECT_TRUE(f.Grid.CheckEditorMode());
  EXPECT_TRUE(f.Grid.CheckEditorMode());
  EXPECT_EQ(errors, 2);
  edit.Refuse = false;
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
  f.Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"from the program")));
  EXPECT_EQ(edit.GetText(), "from the program");
  EXPECT_EQ(f.Grid.GetInplaceEditor()->GetText(), u"");
  f.Grid.GetCells(1, 1)->SetValue(Variant(false));
  EXPECT_EQ(edit.GetText(), "FALSE");
}

}  // namespace
