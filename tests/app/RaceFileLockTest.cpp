// Save Race and Open Race while another program holds the race file: one short wait, through
// which the window goes on, and then the whole save or nothing of it, the race read or nothing.
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "OtherProgram.h"
#include "RaceWindowFixture.h"
#include "SqlQuery.h"
#include "app/EntryColumns.h"

namespace {

// The texts a label showed each time it was painted.
class TPaintLog : public QObject {
 public:
  explicit TPaintLog(TLabel* Label) : FLabel(Label) { Label->GetHandle()->installEventFilter(this); }
  bool Painted(const AnsiString& Text) const { return std::find(Shown.begin(), Shown.end(), Text) != Shown.end(); }

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) Shown.push_back(FLabel->GetCaption());
    return false;
  }

 private:
  TLabel* FLabel;
  std::vector<AnsiString> Shown;
};

using TRows = std::vector<std::vector<AnsiString>>;

class RaceFileLockTest : public RaceWindowTest {
 protected:
  // A race saved with its "Old" runners, then "New" runners typed over them, on the screen.
  TForm1& RaceWithChanges() {
    DialogAnswer = Path("race.db");
    std::filesystem::remove(DialogAnswer);
    Messages.clear();
    TForm1& w = Open();
    w.Button4Click(nullptr);
    Type(w, "Old");
    w.Button1Click(nullptr);
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    Type(w, "New");
    w.Show();
    QApplication::processEvents();
    return w;
  }
  void Type(TForm1& W, const AnsiString& Word) {
    for (int row = 1; row <= kLastRunnerRow; ++row) SetCell(kNameColumn, row, Word + " " + std::to_string(row));
    W.Memo3->SetText(Word + " footer");
  }
  // Row by row, what the race file holds, and what it holds after the save of the race typed as Word.
  TRows FileRows() {
    return QueryRows(Path("race.db"),
                     "SELECT idx, col_1 FROM runners UNION ALL SELECT name, value FROM html WHERE name='footer' "
                     "ORDER BY 1");
  }
  // Runs Step while Other holds the race file. Once the progress window is painted saying that
  // it waits for another program, a page chosen with the mouse comes up, WhileWaiting checks
  // the window, and the other program lets go; false when no wait was seen.
  bool LetGoWhileWaiting(TForm1& W, TOtherProgram& Other, const std::function<void()>& WhileWaiting,
                         const std::function<void()>& Step) {
    TPaintLog painted(Form2->Label1);
    bool waited = false;
    QTimer whileStepping;
    QObject::connect(&whileStepping, &QTimer::timeout, [&] {
      const AnsiString shown = Form2->Label1->GetCaption();
      if (waited || !Form2->GetVisible() || shown.find("another program") == AnsiString::npos) return;
      if (!painted.Painted(shown)) return;
      waited = true;
      ClickTab(W, "Race Info");
      EXPECT_EQ(W.PageControl1->GetActivePage(), W.TabSheet8);
      WhileWaiting();
      Other.LetGo();
    });
    whileStepping.start(10);
    Step();
    whileStepping.stop();
    return waited;
  }
  static TRows Saved(const AnsiString& Word) {
    TRows rows;
    for (int row = 1; row <= kLastRunnerRow; ++row)
      rows.push_back({std::to_string(row), Word + " " + std::to_string(row)});
    rows.push_back({"footer", Word + " footer"});
    return rows;
  }
};

}  // namespace

TEST_F(RaceFileLockTest, AnotherProgramLettingGoWhileTheSaveWaitsGetsTheWholeSave) {
  for (const TOtherProgram::THold hold :
       {TOtherProgram::hoExclusive, TOtherProgram::hoUnsavedChange, TOtherProgram::hoReading}) {
    SCOPED_TRACE(hold);
    TForm1& w = RaceWithChanges();
    TOtherProgram other(Path("race.db"), hold);
    EXPECT_TRUE(LetGoWhileWaiting(
        w, other, [] {}, [&] { w.Button1->Click(); }))
        << "the window went on while the save waited";
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_FALSE(Form2->GetVisible());
    EXPECT_EQ(FileRows(), Saved("New"));
  }
}

TEST_F(RaceFileLockTest, AFileThatStaysBusyIsLeftAsLastSavedAndTheWayOutIsOffered) {
  struct TCase {
    const char* Step;
    TOtherProgram::THold Hold;
    std::function<bool(TForm1& W)> Click;
    uint32_t Buttons;
  };
  const TCase cases[] = {
      {"Save Race", TOtherProgram::hoExclusive,
       [](TForm1& W) {
         W.Button1->Click();
         return false;
       },
       MB_YESNO},
      {"closing", TOtherProgram::hoUnsavedChange, [](TForm1& W) { return W.CloseQuery(); }, MB_YESNOCANCEL},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Step);
    TForm1& w = RaceWithChanges();
    const AnsiString saved = ReadFile(Path("race.db"));
    std::vector<uint32_t> boxes;
    MessageBoxHook = [&](const AnsiString& Text, const AnsiString&, uint32_t Flags) {
      Messages.push_back(Text);
      boxes.push_back(Flags & MB_TYPEMASK);
      return IDCANCEL;
    };
    {
      const TOtherProgram other(Path("race.db"), c.Hold);
      EXPECT_FALSE(c.Click(w)) << "the window stays open";
    }
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("The race file \"" + Path("race.db") + "\" is in use by another program."),
              AnsiString::npos)
        << Messages[0];
    EXPECT_NE(Messages[0].find("Nothing was saved: the file still holds the race as it was last saved."),
              AnsiString::npos)
        << Messages[0];
    EXPECT_EQ(boxes, std::vector<uint32_t>{c.Buttons}) << "Save Elsewhere, and Not Now or going on";
    EXPECT_FALSE(Form2->GetVisible());
    EXPECT_TRUE(ReadFile(Path("race.db")) == saved) << "the file changed";
    EXPECT_EQ(FileRows(), Saved("Old"));
    EXPECT_FALSE(std::filesystem::exists(Path("race.db-journal")));

    // Once the other program has let go, the race is saved whole.
    Messages.clear();
    for (TButton* button : {w.Button1, w.Button3, w.Button4, w.Button5}) EXPECT_TRUE(button->GetEnabled());
    w.Button1->Click();
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_EQ(FileRows(), Saved("New"));
  }
}

TEST_F(RaceFileLockTest, AnotherProgramLettingGoWhileOpenRaceWaitsOpensTheRace) {
  TForm1& w = RaceWithChanges();
  std::filesystem::copy_file(Path("race.db"), Path("other.db"));
  TOtherProgram other(Path("other.db"), TOtherProgram::hoExclusive);
  DialogAnswer = Path("other.db");
  // What is typed while the file is awaited would vanish under the race read: the grid takes none.
  EXPECT_TRUE(LetGoWhileWaiting(
      w, other, [&] { EXPECT_FALSE(w.Tabrix1->GetEnabled()); }, [&] { w.Button5->Click(); }))
      << "the window went on while Open Race waited";
  EXPECT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_FALSE(Form2->GetVisible());
  EXPECT_TRUE(w.Tabrix1->GetEnabled());
  for (TButton* button : {w.Button1, w.Button3, w.Button4, w.Button5}) EXPECT_TRUE(button->GetEnabled());
  EXPECT_EQ(RaceFileName, Path("other.db"));
  EXPECT_EQ(Cell(kNameColumn, 1), "Old 1");
  // The race open before was saved before the other was read.
  EXPECT_EQ(FileRows(), Saved("New"));
}
