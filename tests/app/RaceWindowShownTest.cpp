// The main window as a person meets it on the screen: the message at start-up over the shown
// window, and the keyboard following the pages chosen with the mouse.
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <deque>
#include <functional>

#include "RaceWindowFixture.h"
#include "SqlQuery.h"
#include "support/FocusedInput.h"
#include "support/Waiting.h"

namespace {

class ShownRaceWindowTest : public RaceWindowTest {
 protected:
  // Shows the window as the program's start does, active as the window system leaves it.
  void ShowActive(TForm1& W) {
    W.Show();
    QWidget* window = W.GetHandle();
    window->activateWindow();
    ASSERT_TRUE(WaitForActiveWindow(window));
    QApplication::processEvents();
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

TEST_F(ShownRaceWindowTest, EnterPressesTheButtonTabReached) {
  DialogAnswer = Path("spring.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  ShowActive(w);
  const auto tabTo = [&](TButton* Button) {
    for (int tabs = 0; tabs < 20 && !HasFocus(Button); ++tabs) KeyToFocus(Qt::Key_Tab);
    return HasFocus(Button);
  };
  const struct {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
  } enters[] = {{"Enter", Qt::Key_Return, Qt::NoModifier}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
  int row = 0;
  for (const auto& enter : enters) {
    ShowActive(w);
    ++row;
    const AnsiString bib = std::to_string(100 + row);
    SetCell(5, row, bib);
    w.Edit1->SetFocus();
    TypeToFocus(bib.c_str());
    KeyToFocus(Qt::Key_Tab);
    TypeToFocus("22:10");
    ASSERT_TRUE(tabTo(w.Button2)) << "Tab reaches \"Store\"";
    KeyToFocus(enter.Key, enter.Modifiers);
    EXPECT_EQ(Cell(8, row), "22:10") << enter.Name << " on \"Store\"";

    SetCell(1, row, "Runner " + bib);
    ASSERT_TRUE(tabTo(w.Button1)) << "Tab reaches \"Save Race\"";
    KeyToFocus(enter.Key, enter.Modifiers);
    EXPECT_EQ(QueryText(Path("spring.db"), "SELECT col_1 FROM runners WHERE idx=" + std::to_string(row)),
              "Runner " + bib)
        << enter.Name << " on \"Save Race\"";
  }
  EXPECT_TRUE(Messages.empty());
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

TEST_F(ShownRaceWindowTest, ClosingWhenTheRaceFileIsGoneOffersToSaveElsewhereToCloseWithoutSavingOrToStay) {
  struct TCase {
    const char* Choice;
    // The buttons pressed in the boxes, one box after the other, and the files chosen in the save
    // dialog ("" cancels it).
    std::vector<int> Answers;
    std::vector<const char*> SavedTo;
    bool Closes;
    // The file that holds the race afterwards; none when nothing was saved.
    const char* Holds;
  };
  const TCase cases[] = {
      {"Cancel", {IDCANCEL}, {}, false, nullptr},
      {"Save Elsewhere, the dialog cancelled", {IDYES}, {""}, false, nullptr},
      {"Save Elsewhere", {IDYES}, {"elsewhere.db"}, true, "elsewhere.db"},
      {"Save Elsewhere into a missing folder, then Close Without Saving",
       {IDYES, IDNO},
       {"missing/elsewhere.db"},
       true,
       nullptr},
      {"Close Without Saving", {IDNO}, {}, true, nullptr},
  };
  const TMessageBoxHook answerOk = MessageBoxHook;
  const TDialogExecuteHook chooseDialogAnswer = TOpenDialog::ExecuteHook;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Choice);
    std::filesystem::remove(Path("elsewhere.db"));
    DialogAnswer = Path("stick.db");
    std::filesystem::remove(DialogAnswer);
    TForm1& w = Open();
    w.Button4Click(nullptr);
    ShowActive(w);
    SetCell(1, 1, "Typed since the last save");
    // The stick with the race file is pulled.
    std::filesystem::remove(Path("stick.db"));

    std::deque<int> answers(c.Answers.begin(), c.Answers.end());
    std::vector<uint32_t> boxes;
    MessageBoxHook = [&](const AnsiString& Text, const AnsiString&, uint32_t Flags) {
      Messages.push_back(Text);
      boxes.push_back(Flags & MB_TYPEMASK);
      const int answer = answers.empty() ? IDCANCEL : answers.front();
      if (!answers.empty()) answers.pop_front();
      return answer;
    };
    std::deque<const char*> files(c.SavedTo.begin(), c.SavedTo.end());
    std::vector<AnsiString> dialogs;
    TOpenDialog::ExecuteHook = [&](TOpenDialog* Dialog) {
      dialogs.push_back(Dialog->GetTitle());
      const AnsiString file = files.empty() ? "" : files.front();
      if (!files.empty()) files.pop_front();
      if (file.empty()) return false;
      Dialog->SetFileName(Path(file));
      return true;
    };
    Messages.clear();
    // The window's close button.
    w.GetHandle()->close();
    QApplication::processEvents();

    EXPECT_EQ(w.GetHandle()->isVisible(), !c.Closes);
    ASSERT_EQ(boxes.size(), c.Answers.size());
    for (uint32_t box : boxes) EXPECT_EQ(box, MB_YESNOCANCEL);
    EXPECT_NE(Messages[0].find("is not there any more"), AnsiString::npos) << Messages[0];
    EXPECT_NE(Messages[0].find("With \"Close Without Saving\", what was typed since the race was last saved is lost."),
              AnsiString::npos)
        << Messages[0];
    if (c.Answers.size() > 1) {
      EXPECT_NE(Messages[1].find("the folder \"" + Path("missing") + "\" does not exist"), AnsiString::npos)
          << Messages[1];
    }
    EXPECT_EQ(dialogs, std::vector<AnsiString>(c.SavedTo.size(), "Save Race To Another File"));
    EXPECT_EQ(Cell(1, 1), "Typed since the last save");
    if (c.Holds != nullptr) {
      EXPECT_EQ(QueryText(Path(c.Holds), "SELECT col_1 FROM runners WHERE idx=1"), "Typed since the last save");
      EXPECT_EQ(ReadFile(Path("last_race.txt")), Path(c.Holds) + "\r\n") << "the next start opens the race there";
      EXPECT_EQ(w.GetCaption(), "Kestrava Pacevane - " + Path(c.Holds));
    } else {
      EXPECT_FALSE(std::filesystem::exists(Path("elsewhere.db")));
    }
    EXPECT_FALSE(std::filesystem::exists(Path("stick.db"))) << "saving never creates an empty database";
    // The window still open goes with the next one without asking again.
    w.OnCloseQuery = nullptr;
    MessageBoxHook = answerOk;
    TOpenDialog::ExecuteHook = chooseDialogAnswer;
  }
}

TEST_F(ShownRaceWindowTest, TheEntryGridKeepsItsViewAndCurrentCellThroughGenerateReport) {
  DialogAnswer = Path("spring.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  // The report shows its index page on "Results": no browser engine starts in a test.
  w.CppWebBrowser1->SetVisible(false);
  ShowActive(w);
  for (int row = 1; row <= 40; ++row) {
    SetCell(1, row, "Runner " + std::to_string(row));
    SetCell(5, row, std::to_string(100 + row));
    SetCell(8, row, std::to_string(20 + row % 7) + ":00");
  }
  struct TView {
    int TopRow;
    int Row;
    int Col;
  };
  // The last row below the rows in view is current; then a view scrolled down and right.
  const int below = w.Tabrix1->GetTopRow() + w.Tabrix1->GetVisibleRowCount();
  const TView views[] = {{1, below, 1}, {12, 30, 6}};
  for (const TView& view : views) {
    SCOPED_TRACE(view.TopRow);
    ClickTab(w, "Entry");
    ASSERT_TRUE(w.Tabrix1->FocusCell(view.Col, view.Row));
    w.Tabrix1->SetTopRow(view.TopRow);
    ASSERT_EQ(w.Tabrix1->GetTopRow(), view.TopRow);
    const int leftCol = w.Tabrix1->GetLeftCol();
    QTest::mouseClick(w.Button3->GetHandle(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    ASSERT_EQ(w.PageControl1->GetActivePage(), w.TabSheet2);
    ClickTab(w, "Entry");
    EXPECT_EQ(w.Tabrix1->GetTopRow(), view.TopRow);
    EXPECT_EQ(w.Tabrix1->GetLeftCol(), leftCol);
    EXPECT_EQ(w.Tabrix1->GetRow(), view.Row);
    EXPECT_EQ(w.Tabrix1->GetCol(), view.Col);
  }
}

TEST_F(ShownRaceWindowTest, TheOrganiserSetsTheResultsSiteWhichIsKeptBetweenRunsAndNoOtherAddress) {
  DialogAnswer = Path("spring.db");
  const auto typeSite = [&](TForm1& W, const char* Typed, Qt::Key Confirm) {
    ClickTab(W, "Race Info");
    QTest::mouseClick(W.Edit105->GetHandle(), Qt::LeftButton);
    KeyToFocus(Qt::Key_A, Qt::ControlModifier);
    TypeToFocus(Typed);
    KeyToFocus(Confirm);
  };
  const auto postsTo = [&](TForm1& W) {
    W.Button3Click(nullptr);
    const AnsiString index = ReadFile(Path("spring.db-index.html"));
    const size_t action = index.find("<form method=\"post\" action=\"");
    return action == AnsiString::npos ? AnsiString("no form") : index.substr(action, index.find('>', action) - action);
  };
  {
    TForm1& w = Open();
    w.Button4Click(nullptr);
    w.CppWebBrowser1->SetVisible(false);
    ShowActive(w);
    EXPECT_EQ(w.Edit105->GetText(), "https://results.kestrava.example/") << "the placeholder until one is set";
    typeSite(w, "https://Results.MyClub.org", Qt::Key_Tab);
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_EQ(w.Edit105->GetText(), "https://results.myclub.org/");
    EXPECT_EQ(postsTo(w), "<form method=\"post\" action=\"https://results.myclub.org/postrace.php\"");

    // Not a web address: refused with a message, and the address in use stays.
    for (const Qt::Key confirm : {Qt::Key_Tab, Qt::Key_Return}) {
      Messages.clear();
      typeSite(w, "results.otherclub.org", confirm);
      ASSERT_EQ(Messages.size(), 1u);
      EXPECT_NE(Messages[0].find("\"results.otherclub.org\" is not the address of a web site"), AnsiString::npos)
          << Messages[0];
      EXPECT_EQ(w.Edit105->GetText(), "https://results.myclub.org/");
    }
    w.Button1Click(nullptr);
  }
  // The next run posts to the same site.
  EXPECT_EQ(ReadFile(Path("results_site.txt")), "https://results.myclub.org/\r\n");
  TForm1& w = Open();
  w.CppWebBrowser1->SetVisible(false);
  EXPECT_EQ(w.Edit105->GetText(), "https://results.myclub.org/");
  EXPECT_EQ(postsTo(w), "<form method=\"post\" action=\"https://results.myclub.org/postrace.php\"");
  // A kept address that is no web address (typed into the file by hand) gives the placeholder.
  WriteFile(Path("results_site.txt"), "\"><script>\r\n");
  EXPECT_EQ(Open().Edit105->GetText(), "https://results.kestrava.example/");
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
