// The grid among the other controls of a form, driven with real keys and clicks: Tab leaves it
// for the next control, and a disabled grid takes nothing at all.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "grid/core/GridInput.h"
#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixInplaceEdit.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/system/TextEncoding.h"
#include "support/FocusedInput.h"
#include "support/Hover.h"

namespace {

class TabrixOnFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 500, 300);
    Before = MakeOwned<TEdit>(&Form);
    Before->SetParent(&Form);
    Before->SetBounds(10, 10, 100, 22);
    Grid = MakeOwned<TTabrix>(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(10, 40, 420, 200);
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    After = MakeOwned<TButton>(&Form);
    After->SetParent(&Form);
    After->SetBounds(10, 250, 100, 25);
    ShowActiveForm(Form);
  }
  static void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) { KeyToFocus(K, Modifiers); }

  TForm Form{nullptr};
  TEdit* Before = nullptr;
  TTabrix* Grid = nullptr;
  TButton* After = nullptr;
};

TEST_F(TabrixOnFormTest, TabOutOfTheLastCellMovesToTheNextControl) {
  Grid->SetTabOptions(TTabrixTabOptions().Include(toTabOutOfGrid));
  Grid->SetFocus();
  Key(Qt::Key_End, Qt::ControlModifier);
  ASSERT_EQ(Grid->GetCol(), 3);
  ASSERT_EQ(Grid->GetRow(), 3);
  Key(Qt::Key_A);
  ASSERT_TRUE(Grid->GetEditorMode());
  Key(Qt::Key_Tab);
  EXPECT_TRUE(After->Focused()) << "Tab on the last cell leaves the grid for the next control";
  EXPECT_EQ(VarToStr(Grid->GetCells(3, 3)->GetValue()), "a") << "the edit is kept";
  EXPECT_EQ(Grid->GetCol(), 3);

  Grid->SetFocus();
  Key(Qt::Key_Home, Qt::ControlModifier);
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(Before->Focused()) << "Shift+Tab on the first cell goes back to the control before";
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Grid->Focused()) << "and Tab from there comes back into the grid";
}

TEST_F(TabrixOnFormTest, WithoutTabOutTabStaysInTheGrid) {
  Grid->SetFocus();
  Key(Qt::Key_End, Qt::ControlModifier);
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Grid->GetCol(), 3);
}

TEST_F(TabrixOnFormTest, DisabledGridRefusesClicksTypingAndTab) {
  Grid->SetEnabled(false);
  Before->SetFocus();
  const TPoint cell = Inside(*Grid, 2, 2);
  QTest::mouseClick(Grid->GetHandle(), Qt::LeftButton, Qt::NoModifier, WindowPoint(*Grid, cell.X, cell.Y).toPoint());
  EXPECT_TRUE(Before->Focused()) << "a click does not take the focus";
  EXPECT_EQ(Grid->GetCol(), 1);
  TypeToFocus("Typed");
  EXPECT_FALSE(Grid->GetEditorMode());
  EXPECT_EQ(VarToStr(Grid->GetCells(1, 1)->GetValue()), "") << "typing stores nothing in the grid";
  Key(Qt::Key_Tab);
  EXPECT_TRUE(After->Focused()) << "Tab passes over the disabled grid";
  Grid->SetFocus();
  EXPECT_FALSE(Grid->Focused());
  const QPoint inCell = WindowPoint(*Grid, cell.X, cell.Y).toPoint();
  const QColor disabledLook = Snapshot(Grid->GetHandle()).pixelColor(inCell);
  Grid->SetEnabled(true);
  EXPECT_NE(Snapshot(Grid->GetHandle()).pixelColor(inCell), disabledLook) << "the disabled grid looks different";
}

// The grid's focus events and edits written down as they come, for the order they come in.
class TabrixLeavingTest : public TabrixOnFormTest {
 protected:
  void SetUp() override {
    TabrixOnFormTest::SetUp();
    Grid->OnEnter = [this](TObject*) { Heard.push_back("enter"); };
    Grid->OnExit = [this](TObject*) { Heard.push_back("exit"); };
    Grid->OnCellChanged = [this](TObject*, int, int, const WideString&, WideString& NewText, bool& AllowExit) {
      Heard.push_back("changed " + WideToAnsi(NewText));
      AllowExit = Allow;
      if (!Rewrite.empty()) NewText = Rewrite;
    };
    After->OnClick = [this](TObject*) { Heard.push_back("click reads " + Value(1, 1)); };
    Before->OnEnter = [this](TObject*) { Heard.push_back("edit box entered reading " + Value(1, 1)); };
    Grid->SetFocus();
    QApplication::processEvents();
    Heard.clear();
  }
  AnsiString Value(int ACol, int ARow) { return VarToStr(Grid->GetCells(ACol, ARow)->GetValue()); }
  static void ClickOn(TWinControl* Control) {
    QTest::mouseClick(Control->GetHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 8));
    QApplication::processEvents();
  }

  std::vector<AnsiString> Heard;
  bool Allow = true;
  WideString Rewrite;
};

TEST_F(TabrixLeavingTest, AClickOnAnotherControlStoresTheEditBeforeThatControlRuns) {
  const struct {
    TWinControl* Clicked;
    AnsiString Sees;
  } clicks[] = {{After, "click reads 42"}, {Before, "edit box entered reading 42"}};
  for (const auto& click : clicks) {
    Grid->SetFocus();
    Grid->GetCells(1, 1)->SetValue(Variant());
    Heard.clear();
    TypeToFocus("42");
    ASSERT_TRUE(Grid->GetEditorMode());
    EXPECT_TRUE(Heard.empty()) << "typing opens the editor without leaving the grid";
    ClickOn(click.Clicked);
    EXPECT_EQ(Heard, (std::vector<AnsiString>{"changed 42", "exit", click.Sees}));
    EXPECT_FALSE(Grid->GetEditorMode());
    EXPECT_TRUE(click.Clicked->Focused());
  }
}

TEST_F(TabrixLeavingTest, ARefusedTextKeepsTheEditorAndTheFocus) {
  Allow = false;
  TypeToFocus("bad");
  ClickOn(After);
  EXPECT_EQ(Heard, (std::vector<AnsiString>{"changed bad"})) << "no exit, and the button is not clicked";
  EXPECT_TRUE(Grid->GetEditorMode());
  EXPECT_EQ(Grid->GetInplaceEditor()->GetText(), u"bad");
  EXPECT_TRUE(Grid->GetInplaceEditor()->Focused()) << "the user types on where the text was refused";
  EXPECT_EQ(Value(1, 1), "");
  // Typing goes on in the editor; once the text is allowed, the click stores it.
  TypeToFocus("!");
  Allow = true;
  Heard.clear();
  ClickOn(After);
  EXPECT_EQ(Heard, (std::vector<AnsiString>{"changed bad!", "exit", "click reads bad!"}));
}

TEST_F(TabrixLeavingTest, AnEditRewrittenToAnotherHeightClosesOnceWhateverEndsIt) {
  Grid->SetWordWrap(true);
  Grid->SetColWidths(1, 60);
  Rewrite = u"HANDLER TEXT THAT WRAPS";
  Grid->OnCellChangedEx = [this](TObject*, int, int, const Variant& Old, Variant&) {
    Heard.push_back("changedEx from '" + VarToStr(Old) + "'");
  };
  Grid->OnCellExit = [this](TObject*, int, int) { Heard.push_back("cell exit"); };
  const struct {
    const char* Leaving;
    std::function<void()> Leave;
  } ways[] = {
      {"a click on another cell",
       [this] {
         const TPoint cell = Inside(*Grid, 2, 2);
         QTest::mouseClick(Grid->GetHandle(), Qt::LeftButton, Qt::NoModifier,
                           WindowPoint(*Grid, cell.X, cell.Y).toPoint());
         QApplication::processEvents();
       }},
      {"Enter", [] { KeyToFocus(Qt::Key_Return); }},
  };
  for (const auto& way : ways) {
    Grid->FocusCell(1, 1);
    Grid->GetCells(1, 1)->SetValue(Variant());
    Heard.clear();
    TypeToFocus("x");
    ASSERT_TRUE(Grid->GetEditorMode());
    way.Leave();
    EXPECT_EQ(Heard, (std::vector<AnsiString>{"changed x", "changedEx from ''", "cell exit"})) << way.Leaving;
    EXPECT_EQ(Value(1, 1), "HANDLER TEXT THAT WRAPS") << way.Leaving;
    EXPECT_FALSE(Grid->GetEditorMode()) << way.Leaving;
  }
}

// The application edits cells in an edit box of its own.
class TabrixEditBoxTest : public TabrixOnFormTest {
 protected:
  void SetUp() override {
    TabrixOnFormTest::SetUp();
    Box = MakeOwned<TEdit>(&Form);
    Grid->OnGetEditControl = [this](TObject*, int, int, TWinControl*& Control) { Control = Box; };
    Grid->GetCells(1, 1)->SetValue(Variant(AnsiString("start")));
    Grid->SetFocus();
  }
  AnsiString Value(int ACol, int ARow) { return VarToStr(Grid->GetCells(ACol, ARow)->GetValue()); }
  // The edit box is open over the current cell and has the keyboard focus.
  bool Editing() { return Grid->GetCustomEditControl() == Box && Box->Focused(); }

  TEdit* Box = nullptr;
};

TEST_F(TabrixEditBoxTest, EscCancelsAndEnterStoresAndMovesDown) {
  Key(Qt::Key_F2);
  ASSERT_TRUE(Editing());
  EXPECT_EQ(Box->GetText(), "start");
  Key(Qt::Key_X);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Grid->GetEditorMode());
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Value(1, 1), "start") << "Esc leaves the cell as it was";

  Key(Qt::Key_F2);
  ASSERT_TRUE(Editing());
  Key(Qt::Key_S);
  Key(Qt::Key_Return);
  EXPECT_FALSE(Grid->GetEditorMode());
  EXPECT_EQ(Value(1, 1), "starts");
  EXPECT_EQ(Grid->GetRow(), 2) << "Enter moves down, as in the grid's own editor";
  EXPECT_TRUE(Grid->Focused());
}

TEST_F(TabrixEditBoxTest, DownTabAndTheArrowsAtTheTextsEndsLeaveTheCell) {
  Key(Qt::Key_F2);
  Key(Qt::Key_Down);
  EXPECT_FALSE(Grid->GetEditorMode());
  EXPECT_EQ(Grid->GetRow(), 2);

  Key(Qt::Key_F2);
  ASSERT_TRUE(Editing());
  Key(Qt::Key_Tab);
  EXPECT_FALSE(Grid->GetEditorMode());
  EXPECT_EQ(Grid->GetCol(), 2) << "Tab moves to the next cell";
  EXPECT_TRUE(Grid->Focused());

  Key(Qt::Key_Up);
  Key(Qt::Key_Left);
  Key(Qt::Key_F2);
  ASSERT_TRUE(Editing());
  Key(Qt::Key_Left);
  EXPECT_TRUE(Editing()) << "Left inside the text moves the caret";
  EXPECT_EQ(Box->GetSelStart(), 4);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_FALSE(Grid->GetEditorMode()) << "Right at the end of the text leaves the cell";
  EXPECT_EQ(Grid->GetCol(), 2);
  EXPECT_EQ(Value(1, 1), "start");
}
}  // namespace
