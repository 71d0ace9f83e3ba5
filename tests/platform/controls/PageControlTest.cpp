// Pages on a shown, active window: when their OnShow runs, and where the keyboard focus goes when
// the user chooses a tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/PageControl.h"
#include "support/Waiting.h"

namespace {

// A form with a page control on its left and, beside it, an edit that belongs to no page.
class PagedForm : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 400, 240);
    Pages = MakeOwned<TPageControl>(&Form);
    Pages->SetParent(&Form);
    Pages->SetBounds(0, 0, 300, 240);
    Outside = NewEdit(&Form, 310, 10);
  }

  TTabSheet* NewPage() {
    auto* page = MakeOwned<TTabSheet>(&Form);
    page->SetPageControl(Pages);
    return page;
  }
  TEdit* NewEdit(TWinControl* Parent, int Left, int Top) {
    auto* edit = MakeOwned<TEdit>(&Form);
    edit->SetParent(Parent);
    edit->SetBounds(Left, Top, 80, 22);
    return edit;
  }

  void ShowActive() {
    Form.Show();
    QWidget* window = Form.GetHandle();
    window->activateWindow();
    ASSERT_TRUE(WaitForActiveWindow(window));
    QApplication::processEvents();
  }
  QTabBar* Tabs() { return Pages->GetHandle()->findChild<QTabBar*>(); }
  // A real mouse click on the tab, as the user chooses a page.
  void ClickTab(int Index) {
    QTest::mouseClick(Tabs(), Qt::LeftButton, Qt::NoModifier, Tabs()->tabRect(Index).center());
    QApplication::processEvents();
  }
  static bool HasFocus(TWinControl* Control) { return QApplication::focusWidget() == Control->GetHandle(); }

  TForm Form{nullptr};
  TPageControl* Pages = nullptr;
  TEdit* Outside = nullptr;
};

TEST_F(PagedForm, PagesShowAndHideAsTheyComeIntoView) {
  TTabSheet* first = NewPage();
  TTabSheet* second = NewPage();
  std::vector<AnsiString> log;
  first->OnShow = [&](TObject*) { log.push_back("show 1"); };
  first->OnHide = [&](TObject*) { log.push_back("hide 1"); };
  second->OnShow = [&](TObject*) { log.push_back("show 2"); };
  EXPECT_EQ(Pages->GetActivePage(), first);
  EXPECT_TRUE(log.empty()) << "nothing shows before the window does";
  ShowActive();
  Pages->SetActivePage(second);
  // The new page comes into view before the old one leaves, so that the focus can move across.
  EXPECT_EQ(log, (std::vector<AnsiString>{"show 1", "show 2", "hide 1"}));
  EXPECT_EQ(second->GetTop(), TPageControl::TabHeight);
  EXPECT_EQ(second->GetHeight(), 240 - TPageControl::TabHeight);
  Form.Close();
  EXPECT_FALSE(Form.GetVisible());
}

TEST_F(PagedForm, PageShownWithItsWindowRunsOnShowOnceTheWindowIsOnTheScreen) {
  TTabSheet* page = NewPage();
  std::vector<bool> windowOnScreen;
  page->OnShow = [&](TObject*) { windowOnScreen.push_back(Form.GetHandle()->windowHandle()->isVisible()); };
  Form.Show();
  QApplication::processEvents();
  // What OnShow shows (a message box) comes over the window, not before it.
  EXPECT_EQ(windowOnScreen, std::vector<bool>{true});

  // A page that leaves before its window reached the screen is reported neither shown nor hidden.
  TTabSheet* other = NewPage();
  int hides = 0;
  page->OnHide = [&](TObject*) { ++hides; };
  Form.Hide();
  EXPECT_EQ(hides, 1);
  Form.Show();
  Pages->SetActivePage(other);
  QApplication::processEvents();
  EXPECT_EQ(windowOnScreen.size(), 1u);
  EXPECT_EQ(hides, 1);
}

TEST_F(PagedForm, ClickingATabGivesTheFocusToThePagesFirstControl) {
  TTabSheet* first = NewPage();
  TEdit* disabled = NewEdit(first, 10, 10);
  disabled->SetEnabled(false);
  auto* frame = MakeOwned<TGroupBox>(&Form);
  frame->SetParent(first);
  frame->SetBounds(10, 40, 200, 100);
  TEdit* inFrame = NewEdit(frame, 10, 20);
  NewEdit(first, 10, 150);
  TTabSheet* second = NewPage();
  TEdit* onSecond = NewEdit(second, 10, 10);
  ShowActive();
  Outside->SetFocus();
  QApplication::processEvents();
  ASSERT_TRUE(HasFocus(Outside));

  ClickTab(1);
  EXPECT_EQ(Pages->GetActivePage(), second);
  EXPECT_TRUE(HasFocus(onSecond)) << "not the control beside the pages";
  // The first control in tab order that takes the focus: the disabled one does not, the one in
  // the frame does.
  ClickTab(0);
  EXPECT_TRUE(HasFocus(inFrame));
  // Choosing the page already shown takes the user back to its first control too.
  Outside->SetFocus();
  ClickTab(0);
  EXPECT_TRUE(HasFocus(inFrame));
}

TEST_F(PagedForm, APageWithNothingToFocusLeavesTheFocusOnTheTabs) {
  TTabSheet* first = NewPage();
  TEdit* onFirst = NewEdit(first, 10, 10);
  TTabSheet* empty = NewPage();
  NewEdit(empty, 10, 10)->SetEnabled(false);
  int outsideEntered = 0;
  Outside->OnEnter = [&](TObject*) { ++outsideEntered; };
  ShowActive();
  onFirst->SetFocus();
  QApplication::processEvents();

  ClickTab(1);
  EXPECT_EQ(Form.GetActiveControl(), Pages);
  EXPECT_EQ(QApplication::focusWidget(), Tabs());
  EXPECT_EQ(outsideEntered, 0) << "the focus never passes through the control beside the pages";
  // On the focused tabs the arrow keys walk the pages and the focus stays with the tabs.
  QTest::keyClick(Tabs(), Qt::Key_Left);
  QApplication::processEvents();
  EXPECT_EQ(Pages->GetActivePage(), first);
  EXPECT_EQ(QApplication::focusWidget(), Tabs());
}

TEST_F(PagedForm, LeavingAPagesControlForThePageControlIsAnExit) {
  TTabSheet* first = NewPage();
  TEdit* onFirst = NewEdit(first, 10, 10);
  NewPage();
  std::vector<AnsiString> heard;
  onFirst->OnEnter = [&](TObject*) { heard.push_back("enter"); };
  onFirst->OnExit = [&](TObject*) { heard.push_back("exit"); };
  ShowActive();
  // The tabs had the keyboard once: the second page has nothing to take it.
  ClickTab(1);
  ClickTab(0);
  ASSERT_TRUE(HasFocus(onFirst));
  const struct {
    const char* Move;
    Qt::KeyboardModifiers Modifiers;
    std::vector<AnsiString> Heard;
  } moves[] = {
      {"Shift+Tab to the page control", Qt::ShiftModifier, {"exit"}},
      {"Tab back to the edit", Qt::NoModifier, {"enter"}},
  };
  for (const auto& move : moves) {
    heard.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, move.Modifiers);
    QApplication::processEvents();
    EXPECT_EQ(heard, move.Heard) << move.Move;
  }
  EXPECT_TRUE(HasFocus(onFirst));
}

TEST_F(PagedForm, ChangingThePageFromCodeTakesTheFocusAlongOnlyWhenItWasOnThePage) {
  TTabSheet* first = NewPage();
  TEdit* onFirst = NewEdit(first, 10, 10);
  TTabSheet* second = NewPage();
  TEdit* onSecond = NewEdit(second, 10, 10);
  ShowActive();
  onFirst->SetFocus();
  QApplication::processEvents();
  Pages->SetActivePage(second);
  QApplication::processEvents();
  EXPECT_TRUE(HasFocus(onSecond));

  Outside->SetFocus();
  QApplication::processEvents();
  Pages->SetActivePage(first);
  QApplication::processEvents();
  EXPECT_TRUE(HasFocus(Outside));
}

}  // namespace
