// Save Race after another program, or the program in another window, changed the race file since
// this window read it or last saved it: the save asks before it replaces their changes, naming
// them, and saves only what the organiser chose.
#include <functional>

#include "OtherProgram.h"
#include "RaceWindowFixture.h"
#include "SqlQuery.h"

namespace {

using TRows = std::vector<std::vector<AnsiString>>;

// The answers of the box that asks before the save replaces changes made elsewhere: Enter saves
// elsewhere, Escape goes back, and only a click replaces, or, when the window closes or another
// race is to be shown, takes that step without saving.
constexpr int kSaveElsewhere = IDYES;
constexpr int kReplaceTheirChanges = IDNO;
constexpr int kGoOnWithoutSaving = IDNO;
constexpr int kGoBack = IDCANCEL;

}  // namespace

class ChangedElsewhereTest : public RaceWindowTest {
 protected:
  void SetUp() override {
    RaceWindowTest::SetUp();
    MessageBoxHook = [this](const AnsiString& Text, const AnsiString&, uint32_t Flags) {
      Messages.push_back(Text);
      Boxes.push_back(Flags & MB_TYPEMASK);
      return Answer;
    };
  }

  // A saved race, open in the window.
  TForm1& SavedRace() {
    DialogAnswer = Path("race.db");
    TForm1& w = Open();
    w.Button4Click(nullptr);
    SetCell(1, 1, "Ann");
    w.Button1Click(nullptr);
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    return w;
  }

  // A second window of the program on the same race: it opens the race saved last, as the
  // program's start does.
  std::unique_ptr<TForm1> SecondWindow() { return std::make_unique<TForm1>(nullptr, Folder); }

  static void SetCellOf(TForm1& W, int ACol, int ARow, const AnsiString& Text) {
    W.Tabrix1->GetCells(ACol, ARow)->SetValue(Variant(Text));
  }

  TRows Names(const AnsiString& File) {
    return QueryRows(File, "SELECT idx, col_1 FROM runners WHERE col_1 <> '' ORDER BY idx");
  }

  int Answer = IDOK;
  std::vector<uint32_t> Boxes;
};

TEST_F(ChangedElsewhereTest, ASecondWindowsSaveAsksBeforeItReplacesWhatTheFirstSaved) {
  struct TCase {
    const char* Choice;
    int Answer;
    // What the race file holds afterwards, and the file the second window's race is in.
    TRows File;
    const char* RaceIn;
  };
  const TCase cases[] = {
      {"go back", kGoBack, {{"1", "Ann"}, {"60", "Cy"}}, "race.db"},
      {"replace their changes", kReplaceTheirChanges, {{"1", "Ann"}, {"61", "Di"}}, "race.db"},
      {"save elsewhere", kSaveElsewhere, {{"1", "Ann"}, {"60", "Cy"}}, "elsewhere.db"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Choice);
    std::filesystem::remove(Path("race.db"));
    std::filesystem::remove(Path("elsewhere.db"));
    SavedRace();
    std::unique_ptr<TForm1> second = SecondWindow();
    ASSERT_EQ(VarToStr(second->Tabrix1->GetCells(1, 1)->GetValue()), "Ann");
    // The first window saves a runner in row 60, the second one, which read the race before,
    // one in row 61.
    SetCell(1, 60, "Cy");
    Window->Button1Click(nullptr);
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    SetCellOf(*second, 1, 61, "Di");
    Answer = c.Answer;
    DialogAnswer = Path("elsewhere.db");
    second->Button1Click(nullptr);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Boxes, std::vector<uint32_t>{MB_YESNOCANCEL});
    EXPECT_NE(Messages[0].find("\"" + Path("race.db") + "\""), AnsiString::npos) << Messages[0];
    EXPECT_NE(Messages[0].find("Entry row 60"), AnsiString::npos) << Messages[0];
    EXPECT_EQ(Messages[0].find("Entry rows"), AnsiString::npos) << "only their change is named: " << Messages[0];
    EXPECT_EQ(Names(Path("race.db")), c.File);
    EXPECT_EQ(RaceFileName, Path(c.RaceIn));
    EXPECT_EQ(VarToStr(second->Tabrix1->GetCells(1, 61)->GetValue()), "Di") << "the window keeps its race";
    if (c.Answer == kSaveElsewhere) {
      EXPECT_EQ(Names(Path("elsewhere.db")), (TRows{{"1", "Ann"}, {"61", "Di"}}));
    }
    // Once the organiser chose, the next save asks nothing more, unless the window went back.
    Messages.clear();
    Boxes.clear();
    bool canClose = false;
    second->FormCloseQuery(second.get(), canClose);
    EXPECT_EQ(canClose, c.Answer != kGoBack);
    EXPECT_EQ(Messages.size(), c.Answer == kGoBack ? 1u : 0u);
    if (c.Answer == kGoBack) {
      // Closing asks again; the window may close without saving, leaving the file as the first saved it.
      EXPECT_NE(Messages[0].find("With \"Close Without Saving\""), AnsiString::npos) << Messages[0];
      EXPECT_NE(Messages[0].find("where Save Race may replace their changes"), AnsiString::npos) << Messages[0];
      Answer = kGoOnWithoutSaving;
      second->FormCloseQuery(second.get(), canClose);
      EXPECT_TRUE(canClose);
      EXPECT_EQ(Names(Path("race.db")), c.File);
    }
    second.reset();
    Messages.clear();
    Boxes.clear();
  }
}

TEST_F(ChangedElsewhereTest, TheFirstWindowAsksInTurnOnceTheSecondReplacedItsChanges) {
  SavedRace();
  std::unique_ptr<TForm1> second = SecondWindow();
  SetCell(1, 60, "Cy");
  Window->Button1Click(nullptr);
  SetCellOf(*second, 1, 61, "Di");
  Answer = kReplaceTheirChanges;
  second->Button1Click(nullptr);
  ASSERT_EQ(Messages.size(), 1u);
  Messages.clear();
  // The file lost Cy and gained Di since the first window saved it.
  Answer = kGoBack;
  Window->Button1Click(nullptr);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("Entry rows 60 and 61"), AnsiString::npos) << Messages[0];
  EXPECT_EQ(Names(Path("race.db")), (TRows{{"1", "Ann"}, {"61", "Di"}}));
}

TEST_F(ChangedElsewhereTest, ChangesAnotherProgramMadeAreNamedAndKeptUnlessTheOrganiserReplacesThem) {
  TForm1& w = SavedRace();
  SetCell(1, 2, "Typed here");
  SetCell(1, 7, "Same");
  // Another program changes rows the window shows otherwise, one it shows alike, and a page of
  // each kind.
  RunSqliteShell(Path("race.db"),
                 "UPDATE runners SET col_1 = 'Theirs', col_8 = '20:00' WHERE idx = 5;\n"
                 "UPDATE runners SET col_1 = 'Same' WHERE idx = 7;\n"
                 "DELETE FROM runners WHERE idx = 509;\n"
                 "UPDATE html SET value = 'their footer' WHERE name = 'footer';\n"
                 "UPDATE divisions SET label = 'Theirs' WHERE idx IN (21, 12);\n"
                 "UPDATE raceinfo SET race_title = 'Their 10K' WHERE idx = 2;\n");
  const AnsiString theirs = ReadFile(Path("race.db"));
  Answer = kGoBack;
  w.Button1Click(nullptr);
  ASSERT_EQ(Messages.size(), 1u);
  // The window's own change, in row 2, is no one else's.
  for (const char* named : {"changed Entry rows 5 and 509;", "the Footer", "Divisions: Male row 11 and Female row 2",
                            "Race Info: 10K", "replace their changes", "another file"}) {
    EXPECT_NE(Messages[0].find(named), AnsiString::npos) << named << " in " << Messages[0];
  }
  EXPECT_EQ(Messages[0].find("row 7"), AnsiString::npos) << Messages[0];
  EXPECT_TRUE(ReadFile(Path("race.db")) == theirs) << "going back changed the file";
  EXPECT_EQ(Cell(1, 2), "Typed here");
  EXPECT_EQ(Cell(1, 5), "");

  Messages.clear();
  Answer = kReplaceTheirChanges;
  w.Button1Click(nullptr);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(QueryRows(Path("race.db"), "SELECT idx, col_1, col_8 FROM runners WHERE idx IN (2, 5, 509) ORDER BY idx"),
            (TRows{{"2", "Typed here", ""}, {"5", "", ""}, {"509", "", ""}}));
  EXPECT_EQ(QueryText(Path("race.db"), "SELECT value FROM html WHERE name = 'footer'"), w.Memo3->GetText());
  EXPECT_EQ(QueryText(Path("race.db"), "SELECT race_title FROM raceinfo WHERE idx = 2"), "");
  Messages.clear();
  w.Button1Click(nullptr);
  EXPECT_TRUE(Messages.empty()) << Messages[0];
}

TEST_F(ChangedElsewhereTest, AChangeThatReplacesNothingTheWindowShowsIsSavedWithoutAsking) {
  TForm1& w = SavedRace();
  SetCell(1, 3, "Bo");
  RunSqliteShell(Path("race.db"), "UPDATE runners SET col_1 = 'Bo' WHERE idx = 3;\n");
  w.Button1Click(nullptr);
  EXPECT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_EQ(Names(Path("race.db")), (TRows{{"1", "Ann"}, {"3", "Bo"}}));
}
