// The main window as a person meets it on the screen: the message at start-up over the shown
// window, and the keyboard following the pages chosen with the mouse.
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <functional>

#include "RaceWindowFixture.h"
#include "SqlQuery.h"
#include "support/FocusedInput.h"

namespace {

class ShownRaceWindowTest : public RaceWindowTest {
 protected:
  // Shows the window as the program's start does, active as the window system leaves it.
  void ShowActive(TForm1& W) {
    W.Show();
    QWidget* window = W.GetHandle();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QApplication::processEvents();
  }
  static void ClickTab(TForm1& W, const AnsiString& Caption) {
    auto* tabs = W.PageControl1->GetHandle()->findChild<QTabBar*>();
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->tabText(i).toStdString() == Caption) {
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        QApplication::processEvents();
        return;
      }
    }
    FAIL() << "no tab " << Caption;
  }
  static bool HasFocus(TWinControl* Control) { return QApplication::focusWidget() == Control->GetHandle(); }
};

TEST_F(ShownRaceWindowTest, WithoutARaceTheWindowIsOnTheScreenBeforeTheMessageAsksForOne) {
  TForm1& w = Open();
  std::vector<bool> windowOnScreen;
  MessageBoxHook = [&](const AnsiString& Text, const AnsiString&, uint32_t) {
    Messages.push_back(Text);
    windowOnScreen.push_back(w.GetHandle()->windowHandle()->isVisible());
    return IDOK;
  };
  w.Show();
  EXPECT_TRUE(Messages.empty()) << "the message waits for the window to reach the screen";
  QApplication::processEvents();
  ASSERT_EQ(Messages, std::vector<AnsiString>{"Use NEW RACE or OPEN RACE before entering data!"});
  EXPECT_EQ(windowOnScreen, std::vector<bool>{true});
}

TEST_F(ShownRaceWindowTest, ChoosingAPageGivesTheKeyboardToItsFirstControlTheGridOnEntry) {
  DialogAnswer = Path("spring.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  ShowActive(w);
  w.Edit1->SetFocus();
  QApplication::processEvents();

  ClickTab(w, "Race Info");
  EXPECT_TRUE(HasFocus(w.CheckBox2));
  ClickTab(w, "Divisions");
  EXPECT_TRUE(HasFocus(w.MaleDivisions[0].BeginAge));
  ClickTab(w, "Header");
  EXPECT_TRUE(HasFocus(w.Memo2));
  ClickTab(w, "Entry");
  ASSERT_TRUE(w.Tabrix1->Focused());
  // Arrows and typing reach the grid, not "Race #".
  const int row = w.Tabrix1->GetRow();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(w.Tabrix1->GetRow(), row + 1);
  EXPECT_EQ(w.Edit1->GetText(), "");
}

TEST_F(ShownRaceWindowTest, AClickElsewhereStoresTheEntryGridsEditBeforeAnythingRuns) {
  DialogAnswer = Path("spring.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  ShowActive(w);
  // Each click reads the cell its own row was typed into before the button's handler starts;
  // only "Save Race" goes on to its work (the others' is tested elsewhere), to show that the
  // edit reaches the file.
  std::vector<AnsiString> seen;
  int row = 0;
  for (TButton* button : {w.Button2, w.Button3, w.Button4, w.Button5}) {
    button->OnClick = [&](TObject*) { seen.push_back(Cell(1, row)); };
  }
  w.PageControl1->OnChange = [&](TObject*) { seen.push_back(Cell(1, row)); };
  const TNotifyEvent saveRace = w.Button1->OnClick;
  w.Button1->OnClick = [&](TObject* Sender) {
    seen.push_back(Cell(1, row));
    saveRace(Sender);
  };
  const struct {
    const char* Clicked;
    std::function<void()> Click;
  } clicks[] = {
      {"Save Race", [&] { QTest::mouseClick(w.Button1->GetHandle(), Qt::LeftButton); }},
      {"Store", [&] { QTest::mouseClick(w.Button2->GetHandle(), Qt::LeftButton); }},
      {"Generate Report", [&] { QTest::mouseClick(w.Button3->GetHandle(), Qt::LeftButton); }},
      {"New Race", [&] { QTest::mouseClick(w.Button4->GetHandle(), Qt::LeftButton); }},
      {"Open Race", [&] { QTest::mouseClick(w.Button5->GetHandle(), Qt::LeftButton); }},
      {"the Race Info page", [&] { ClickTab(w, "Race Info"); }},
  };
  for (const auto& click : clicks) {
    // The window system hands the window back the activation the progress window took.
    ShowActive(w);
    ClickTab(w, "Entry");
    ++row;
    seen.clear();
    ASSERT_TRUE(w.Tabrix1->FocusCell(1, row));
    const AnsiString name = "Runner " + std::to_string(row);
    TypeToFocus(name.c_str());
    ASSERT_TRUE(w.Tabrix1->GetEditorMode()) << click.Clicked;
    click.Click();
    QApplication::processEvents();
    EXPECT_FALSE(w.Tabrix1->GetEditorMode()) << click.Clicked;
    EXPECT_EQ(Cell(1, row), name) << click.Clicked;
    EXPECT_EQ(seen, std::vector<AnsiString>{name}) << click.Clicked << " ran before the edit was stored";
  }
  EXPECT_TRUE(HasFocus(w.CheckBox2)) << "the page's first control has the keyboard";
  EXPECT_EQ(QueryText(Path("spring.db"), "SELECT col_1 FROM runners WHERE idx=1"), "Runner 1");
}

TEST_F(ShownRaceWindowTest, FileDialogsOpenInTheFolderOfTheRaceOrOfTheRaceSavedLast) {
  std::filesystem::create_directory(Path("spring"));
  std::filesystem::create_directory(Path("autumn"));
  // The race saved last is gone, yet its folder is where the dialogs were used last.
  WriteFile(Path("last_race.txt"), Path("spring/gone.db") + "\n");
  TForm1& w = Open();
  ShowActive(w);
  std::vector<AnsiString> startedIn;
  TOpenDialog::ExecuteHook = [&](TOpenDialog* Dialog) {
    startedIn.push_back(Dialog->GetInitialDir());
    if (DialogAnswer.empty()) return false;
    Dialog->SetFileName(DialogAnswer);
    return true;
  };
  QTest::mouseClick(w.Button5->GetHandle(), Qt::LeftButton);
  QTest::mouseClick(w.Button4->GetHandle(), Qt::LeftButton);
  // With a race open, the dialogs start beside it.
  DialogAnswer = Path("autumn/race.db");
  QTest::mouseClick(w.Button4->GetHandle(), Qt::LeftButton);
  DialogAnswer.clear();
  QTest::mouseClick(w.Button5->GetHandle(), Qt::LeftButton);
  EXPECT_EQ(startedIn, (std::vector<AnsiString>{Path("spring"), Path("spring"), Path("spring"), Path("autumn")}));
}

TEST_F(ShownRaceWindowTest, WithoutARaceTheEntryPageLeavesTheKeyboardOnTheTabs) {
  TForm1& w = Open();
  ShowActive(w);
  ClickTab(w, "Race Info");
  ClickTab(w, "Entry");
  // The grid takes no input before New Race or Open Race; "Race #" does not get the keys either.
  EXPECT_EQ(w.GetActiveControl(), w.PageControl1);
  EXPECT_FALSE(HasFocus(w.Edit1));
}

}  // namespace
