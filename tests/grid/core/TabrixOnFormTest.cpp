// The grid among the other controls of a form, driven with real keys and clicks: Tab leaves it
// for the next control, and a disabled grid takes nothing at all.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>
#include <functional>
#include <utility>

#include "grid/core/GridInput.h"
#include "grid/core/GridScreen.h"
#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixInplaceEdit.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/PageControl.h"
#include "platform/system/TextEncoding.h"
#include "support/FocusedInput.h"
#include "support/Hover.h"

namespace {

// Lays out an edit box, a 4-by-4 grid and a button from top to bottom on one shown form. The form
// owns all three, so the fields are plain pointers into it. The tests expect Tab to go from the
// edit box to the grid and on to the button.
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

// Ctrl+End reaches the last cell (3,3), and typing opens the in-place editor. Because
// toTabOutOfGrid is set, Tab then stores "a" and passes the focus to the button, leaving the
// column unchanged.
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

  // Ctrl+Home goes to the first scrolling cell, where Shift+Tab returns to the edit box.
  Grid->SetFocus();
  Key(Qt::Key_Home, Qt::ControlModifier);
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(Before->Focused()) << "Shift+Tab on the first cell goes back to the control before";
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Grid->Focused()) << "and Tab from there comes back into the grid";
}

// Without toTabOutOfGrid, Tab on the last cell keeps both the focus and the column.
TEST_F(TabrixOnFormTest, WithoutTabOutTabStaysInTheGrid) {
  Grid->SetFocus();
  Key(Qt::Key_End, Qt::ControlModifier);
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Grid->GetCol(), 3);
}

// A disabled grid ignores a click on cell (2,2): the focus stays on the edit box and the current
// column stays 1.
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
  // SetFocus on a disabled grid leaves it unfocused. A pixel inside the cell is sampled while
  // disabled and again after enabling, and the two samples must differ.
  Grid->SetFocus();
  EXPECT_FALSE(Grid->Focused());
  const QPoint inCell = WindowPoint(*Grid, cell.X, cell.Y).toPoint();
  const QColor disabledLook = Snapshot(Grid->GetHandle()).pixelColor(inCell);
  Grid->SetEnabled(true);
  EXPECT_NE(Snapshot(Grid->GetHandle()).pixelColor(inCell), disabledLook) << "the disabled grid looks different";
}

// For each spreadsheet selection mode, the image on screen must match a fresh render of the grid
// both after the focus leaves and after it returns, so no painting of the other focus state
// lingers.
TEST_F(TabrixOnFormTest, TheCurrentCellShowsWhetherTheGridHasTheFocus) {
  for (const bool excelSelection : {true, false}) {
    TTabrixSpreadsheetOptions options = Grid->GetSpreadsheetOptions();
    Grid->SetSpreadsheetOptions(excelSelection ? options.Include(soExcelStyleSelection)
                                               : options.Exclude(soExcelStyleSelection));
    Grid->SetFocus();
    ASSERT_TRUE(Grid->FocusCell(2, 2));
    QApplication::processEvents();  // painted as the current cell of a focused grid
    QTest::mouseClick(Before->GetHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 8));
    ASSERT_TRUE(Before->Focused());
    EXPECT_EQ(ShownClient(*Grid), RenderClient(*Grid).convertToFormat(QImage::Format_RGB32))
        << "the focus left; spreadsheet selection " << excelSelection;
    // Invalidate and processEvents let the grid repaint before Tab brings the focus back.
    Grid->Invalidate();
    QApplication::processEvents();
    Key(Qt::Key_Tab);
    ASSERT_TRUE(Grid->Focused());
    EXPECT_EQ(ShownClient(*Grid), RenderClient(*Grid).convertToFormat(QImage::Format_RGB32))
        << "the focus came back; spreadsheet selection " << excelSelection;
  }
}

// The grid's focus events and edits written down as they come, for the order they come in.
class TabrixLeavingTest : public TabrixOnFormTest {
 protected:
  // Handlers write each focus event and edit into Heard. OnCellChanged answers with Allow and
  // replaces the text with Rewrite when Rewrite is set, so tests can refuse or rewrite an edit.
  // The button's click and the edit box's entry record cell (1,1) as they see it, which shows
  // whether the edit was stored before they ran. Heard is cleared after the grid first takes the
  // focus, so that entry is not counted.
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
  // Clicks at (12,8) inside the control's own widget, then lets the queued events run.
  static void ClickOn(TWinControl* Control) {
    QTest::mouseClick(Control->GetHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 8));
    QApplication::processEvents();
  }

  std::vector<AnsiString> Heard;
  // The change handler reads Allow and Rewrite on every call, so tests change them between steps.
  bool Allow = true;
  WideString Rewrite;
};

// For both the button and the edit box, the order must be the change, then the grid's exit, then
// the clicked control's handler, which already reads 42.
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

// With the change refused, the click on the button yields only the change event: no exit and no
// click. The editor keeps the text and the focus, and nothing is stored.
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
  // Once allowed, "bad" plus "!" is asked about again and stored before the button reads it.
  EXPECT_EQ(Heard, (std::vector<AnsiString>{"changed bad!", "exit", "click reads bad!"}));
}

// Word wrap and a 60-pixel column make the rewritten text wrap to another height. Leaving by click
// or by Enter must still give one change, one changedEx from the empty old value and one cell
// exit.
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
  // Each round starts on an emptied cell (1,1), so the old value seen by OnCellChangedEx is empty
  // every time.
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

TEST_F(TabrixLeavingTest, AHandlerMayFreeTheControlTheFocusIsMovingTo) {
  // Each handler frees the button the user clicked, while the focus moves to it.
  const auto freeAfter = [this] {
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the test frees what the form owns
    delete std::exchange(After, nullptr);
  };
  // Each case names the handler that frees the button, the control focused before the click, and
  // the step that installs that handler.
  const struct {
    const char* Handler;
    TWinControl* Focused;
    std::function<void()> Install;
  } handlers[] = {
      {"the grid's OnCellChanged", Grid,
       [&] {
         Grid->OnCellChanged = [&](TObject*, int, int, const WideString&, WideString& NewText, bool&) {
           Heard.push_back("changed " + WideToAnsi(NewText));
           freeAfter();
         };
       }},
      {"the grid's OnExit", Grid,
       [&] {
         Grid->OnExit = [&](TObject*) {
           Heard.push_back("exit");
           freeAfter();
         };
       }},
      {"an edit box's OnExit", Before,
       [&] {
         Before->OnExit = [&](TObject*) {
           Heard.push_back("edit box exit");
           freeAfter();
         };
       }},
  };
  // The handlers set in SetUp are saved here and put back at the start of each round, so only one
  // case's freeing handler is live at a time.
  const auto cellChanged = Grid->OnCellChanged;
  const auto gridExit = Grid->OnExit;
  int row = 0;
  for (const auto& handler : handlers) {
    Grid->OnCellChanged = cellChanged;
    Grid->OnExit = gridExit;
    Before->OnExit = nullptr;
    // A new button replaces the one freed in the previous round, at the same place.
    After = MakeOwned<TButton>(&Form);
    After->SetParent(&Form);
    After->SetBounds(10, 250, 100, 25);
    handler.Install();
    // Each round edits a new row, so a value left by an earlier round cannot pass for this
    // round's.
    ++row;
    handler.Focused->SetFocus();
    QApplication::processEvents();
    // Only the grid cases open an editor; the edit-box case starts with the focus in the edit box.
    if (handler.Focused == Grid) {
      ASSERT_TRUE(Grid->FocusCell(1, row));
      TypeToFocus("4");
      ASSERT_TRUE(Grid->GetEditorMode());
    }
    Heard.clear();
    // After the click, the button must be freed and the editor closed, the typed 4 must be stored
    // in the grid cases, and at least one event must have been heard.
    ClickOn(After);
    EXPECT_EQ(After, nullptr) << handler.Handler;
    EXPECT_FALSE(Grid->GetEditorMode()) << handler.Handler;
    if (handler.Focused == Grid) {
      EXPECT_EQ(Value(1, row), "4") << handler.Handler;
    }
    EXPECT_FALSE(Heard.empty()) << handler.Handler;
    // The form works on: the keyboard reaches the grid again.
    Grid->SetFocus();
    ASSERT_TRUE(Grid->FocusCell(2, row));
    TypeToFocus("5");
    KeyToFocus(Qt::Key_Return);
    EXPECT_EQ(Value(2, row), "5") << handler.Handler;
  }
}

// Each way hides or disables the grid when passed true and undoes it when passed false. An empty
// Typed opens no editor, so only "exit" is heard; with text typed, the change comes first. In
// every case the button takes the keyboard and the typed text is stored.
TEST_F(TabrixLeavingTest, HidingOrDisablingTheFocusedGridMovesTheFocusOnWithAnExit) {
  const struct {
    const char* Way;
    std::function<void(bool)> Take;
    const char* Typed;
    std::vector<AnsiString> Heard;
  } ways[] = {
      {"hidden", [this](bool Away) { Grid->SetVisible(!Away); }, "", {"exit"}},
      {"hidden while editing", [this](bool Away) { Grid->SetVisible(!Away); }, "kept", {"changed kept", "exit"}},
      {"disabled", [this](bool Away) { Grid->SetEnabled(!Away); }, "", {"exit"}},
      {"disabled while editing", [this](bool Away) { Grid->SetEnabled(!Away); }, "kept", {"changed kept", "exit"}},
  };
  for (const auto& way : ways) {
    Grid->SetFocus();
    ASSERT_TRUE(Grid->FocusCell(1, 1));
    Grid->GetCells(1, 1)->SetValue(Variant());
    TypeToFocus(way.Typed);
    Heard.clear();
    way.Take(true);
    QApplication::processEvents();
    EXPECT_EQ(Heard, way.Heard) << way.Way;
    EXPECT_TRUE(After->Focused()) << way.Way << ": the next control has the keyboard";
    EXPECT_FALSE(Grid->GetEditorMode()) << way.Way;
    EXPECT_EQ(Value(1, 1), way.Typed) << way.Way;
    // What is typed now goes to the button, not into the grid out of reach.
    TypeToFocus("hidden");
    EXPECT_EQ(Value(1, 1), way.Typed) << way.Way;
    way.Take(false);
  }
  // With the edit refused the grid keeps it, and the text stays in the grid's hands.
  Allow = false;
  Grid->SetFocus();
  Grid->GetCells(1, 1)->SetValue(Variant());
  TypeToFocus("bad");
  Heard.clear();
  // Disabling the grid while the edit is refused gives only the change event and stores nothing.
  Grid->SetEnabled(false);
  EXPECT_EQ(Heard, (std::vector<AnsiString>{"changed bad"}));
  EXPECT_EQ(Value(1, 1), "") << "a refused text is not stored";
}

// The change handler keeps the fixture's recording and Allow answer, then moves the focus to the
// button itself.
TEST_F(TabrixLeavingTest, AFocusMoveMadeByTheChangeHandlerHoldsWhateverEndsTheEdit) {
  const auto changed = Grid->OnCellChanged;
  Grid->OnCellChanged = [&](TObject* Sender, int ACol, int ARow, const WideString& Old, WideString& NewText,
                            bool& AllowExit) {
    changed(Sender, ACol, ARow, Old, NewText, AllowExit);
    After->SetFocus();
  };
  After->OnEnter = [this](TObject*) { Heard.push_back("button entered"); };
  // Six rows give each of the four endings its own row, 1 to 4.
  Grid->SetRowCount(6);
  const struct {
    const char* Ending;
    std::function<void()> End;
  } endings[] = {
      {"Enter", [] { KeyToFocus(Qt::Key_Return); }},
      {"Tab", [] { KeyToFocus(Qt::Key_Tab); }},
      {"Down", [] { KeyToFocus(Qt::Key_Down); }},
      {"a click on another cell",
       [this] {
         const TPoint cell = Inside(*Grid, 3, 3);
         QTest::mouseClick(Grid->GetHandle(), Qt::LeftButton, Qt::NoModifier,
                           WindowPoint(*Grid, cell.X, cell.Y).toPoint());
         QApplication::processEvents();
       }},
  };
  int row = 0;
  for (const auto& ending : endings) {
    Grid->SetFocus();
    ASSERT_TRUE(Grid->FocusCell(1, ++row));
    TypeToFocus("7");
    Heard.clear();
    ending.End();
    // Whatever would have moved the current cell, the handler's focus move wins: the grid exits,
    // the button is entered and the value is stored.
    EXPECT_EQ(Heard, (std::vector<AnsiString>{"changed 7", "exit", "button entered"})) << ending.Ending;
    EXPECT_TRUE(After->Focused()) << ending.Ending;
    EXPECT_FALSE(Grid->GetEditorMode()) << ending.Ending;
    EXPECT_EQ(Value(1, row), "7") << ending.Ending;
  }
}

// A second grid is placed to the right of the first on a wider form. With the text refused, one
// click in the second grid asks the change handler once and goes no further: the first grid keeps
// its editor and focus, the second grid is never entered, and its current column stays 1.
TEST_F(TabrixLeavingTest, OneClickIntoASecondGridAsksOnce) {
  Form.SetBounds(0, 0, 900, 300);
  auto* second = MakeOwned<TTabrix>(&Form);
  second->SetParent(&Form);
  second->SetBounds(440, 40, 420, 200);
  int secondEntered = 0;
  second->OnEnter = [&](TObject*) { ++secondEntered; };
  QApplication::processEvents();
  Allow = false;
  TypeToFocus("bad");
  Heard.clear();
  const TPoint cell = Inside(*second, 2, 2);
  QTest::mouseClick(second->GetHandle(), Qt::LeftButton, Qt::NoModifier,
                    WindowPoint(*second, cell.X, cell.Y).toPoint());
  QApplication::processEvents();
  EXPECT_EQ(Heard, (std::vector<AnsiString>{"changed bad"})) << "one click, one question";
  EXPECT_TRUE(Grid->GetEditorMode());
  EXPECT_TRUE(Grid->GetInplaceEditor()->Focused());
  EXPECT_EQ(secondEntered, 0);
  EXPECT_EQ(second->GetCol(), 1) << "the click does not reach the second grid";
}

// The grid on the first page of three: the second page holds an edit box, the third nothing that
// takes the focus.
class TabrixOnPagesTest : public ::testing::Test {
 protected:
  // Builds a page control with three sheets owned by the form, and puts the grid on page 0 and an
  // edit box on page 1. The grid's handlers record focus events and edits into Heard, and the
  // change handler answers with Allow.
  void SetUp() override {
    Form.SetBounds(0, 0, 500, 320);
    Pages = MakeOwned<TPageControl>(&Form);
    Pages->SetParent(&Form);
    Pages->SetBounds(0, 0, 480, 300);
    for (TTabSheet*& page : Page) {
      page = MakeOwned<TTabSheet>(&Form);
      page->SetPageControl(Pages);
    }
    Grid = MakeOwned<TTabrix>(&Form);
    Grid->SetParent(Page[0]);
    Grid->SetBounds(10, 10, 420, 200);
    Box = MakeOwned<TEdit>(&Form);
    Box->SetParent(Page[1]);
    Box->SetBounds(10, 10, 100, 22);
    Grid->OnEnter = [this](TObject*) { Heard.push_back("enter"); };
    Grid->OnExit = [this](TObject*) { Heard.push_back("exit"); };
    Grid->OnCellChanged = [this](TObject*, int, int, const WideString&, WideString& NewText, bool& AllowExit) {
      Heard.push_back("changed " + WideToAnsi(NewText));
      AllowExit = Allow;
    };
    ShowActiveForm(Form);
  }
  // Tabs finds the tab bar inside the page control's Qt widget so tests can click real tabs;
  // ClickTab clicks the centre of one tab's rectangle.
  QTabBar* Tabs() { return Pages->GetHandle()->findChild<QTabBar*>(); }
  void ClickTab(int Index) {
    QTest::mouseClick(Tabs(), Qt::LeftButton, Qt::NoModifier, Tabs()->tabRect(Index).center());
    QApplication::processEvents();
  }
  AnsiString Value(int ACol, int ARow) { return VarToStr(Grid->GetCells(ACol, ARow)->GetValue()); }

  TForm Form{nullptr};
  TPageControl* Pages = nullptr;
  TTabSheet* Page[3] = {};
  TTabrix* Grid = nullptr;
  TEdit* Box = nullptr;
  std::vector<AnsiString> Heard;
  bool Allow = true;
};

// A refused text holds the page against both a click on tab 1 and SetActivePage from code. Each
// try asks the handler once, and the tab bar still shows tab 0.
TEST_F(TabrixOnPagesTest, ARefusedTextKeepsItsPage) {
  Grid->SetFocus();
  QApplication::processEvents();
  Allow = false;
  TypeToFocus("bad");
  const struct {
    const char* Change;
    std::function<void()> Run;
  } changes[] = {
      {"a click on the tab", [this] { ClickTab(1); }},
      {"the program", [this] { Pages->SetActivePage(Page[1]); }},
  };
  for (const auto& change : changes) {
    Heard.clear();
    change.Run();
    QApplication::processEvents();
    EXPECT_EQ(Heard, (std::vector<AnsiString>{"changed bad"})) << change.Change;
    EXPECT_EQ(Pages->GetActivePage(), Page[0]) << change.Change;
    EXPECT_EQ(Tabs()->currentIndex(), 0) << change.Change;
    EXPECT_TRUE(Grid->GetEditorMode()) << change.Change;
    EXPECT_TRUE(Grid->GetInplaceEditor()->Focused()) << change.Change;
  }
  // Once the text is allowed, the page changes and the text is stored, with one exit.
  Allow = true;
  Heard.clear();
  ClickTab(1);
  EXPECT_EQ(Heard, (std::vector<AnsiString>{"changed bad", "exit"}));
  EXPECT_EQ(Pages->GetActivePage(), Page[1]);
  EXPECT_TRUE(Box->Focused());
  EXPECT_EQ(Value(1, 1), "bad");
  // Back on the grid's page, with a click in the grid, the grid is entered once.
  Heard.clear();
  ClickTab(0);
  const TPoint cell = Inside(*Grid, 2, 2);
  QTest::mouseClick(Grid->GetHandle(), Qt::LeftButton, Qt::NoModifier, WindowPoint(*Grid, cell.X, cell.Y).toPoint());
  QApplication::processEvents();
  EXPECT_EQ(Heard, (std::vector<AnsiString>{"enter"}));
}

// Clicking tab 2 and then tab 0 gives the grid the focus. A later click on tab 2 stores the typed
// text with one change and one exit, and the page changes.
TEST_F(TabrixOnPagesTest, ATabWhosePageTakesNoFocusStillTakesItFromTheGrid) {
  // The tabs had the keyboard once before (a page without a control to take it was chosen).
  ClickTab(2);
  ClickTab(0);
  ASSERT_TRUE(Grid->Focused());
  TypeToFocus("typed");
  ASSERT_TRUE(Grid->GetEditorMode());
  Heard.clear();
  ClickTab(2);
  EXPECT_EQ(Heard, (std::vector<AnsiString>{"changed typed", "exit"}));
  EXPECT_EQ(Pages->GetActivePage(), Page[2]);
  EXPECT_FALSE(Grid->GetEditorMode());
  EXPECT_EQ(Value(1, 1), "typed");
}

// The application edits cells in an edit box of its own.
class TabrixEditBoxTest : public TabrixOnFormTest {
 protected:
  // OnGetEditControl hands the grid the form's edit box, so editing cell (1,1), which starts as
  // "start", happens in that box instead of the grid's own editor.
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

// F2 opens the box holding the cell text, and X then Esc closes it with the cell still "start". F2
// again, S and Enter store "starts", which shows the caret is placed after the text.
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

// Down in the box closes it and moves to row 2; from (1,2), F2 and Tab move to column 2.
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

  // Up and Left return to (1,1), where F2 puts the caret at 5, the end of "start". Left moves it
  // to 4, inside the text. The first Right brings it back to 5, and only the second Right, at the
  // end, leaves the cell for column 2 without changing the value.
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
