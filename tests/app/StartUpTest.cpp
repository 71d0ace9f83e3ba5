// The window as the program's start leaves it: with and without a remembered race.
#include "RaceWindowFixture.h"
#include "grid/core/lines/TabrixColumn.h"

TEST_F(RaceWindowTest, StartWithoutRememberedRaceShowsNoRaceAndAsksForOne) {
  TForm1& w = Open();
  EXPECT_EQ(RaceFileName, "");
  EXPECT_EQ(w.GetCaption(), "Kestrava Pacevane");
  EXPECT_EQ(w.StaticText1->GetCaption(), "None Selected");
  EXPECT_FALSE(w.Tabrix1->GetEnabled());
  EXPECT_EQ(w.Tabrix1->GetColCount(), 12);
  EXPECT_EQ(w.Tabrix1->GetRowCount(), 520);
  EXPECT_EQ(w.PageControl1->GetActivePage(), w.TabSheet1);
  EXPECT_TRUE(w.CheckBox2->GetChecked() && w.CheckBox3->GetChecked() && w.CheckBox4->GetChecked());
  EXPECT_FALSE(w.CheckBox1->GetChecked());
  EXPECT_EQ(w.Memo2->GetLines()->GetCount(), 11);
  EXPECT_EQ(w.Memo2->GetLines()->Get(2), "<title>Kestrava Race Results</title>");
  EXPECT_EQ(w.Memo2->GetLines()->Get(3), "<style type=\"text/css\">");
  EXPECT_EQ(w.Memo3->GetText(), "</body>\r\n</html>\r\n");
  // The help page is asked for at once, but no browser starts while its page is not shown.
  EXPECT_EQ(w.CppWebBrowser2->GetLocationURL(), Path("help.html"));
  EXPECT_FALSE(w.CppWebBrowser2->IsBrowserCreated());

  w.TabSheet1Show(w.TabSheet1);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Use NEW RACE or OPEN RACE before entering data!");
}

TEST_F(RaceWindowTest, StartReopensTheRememberedRaceWithoutDialog) {
  DialogAnswer = Path("spring.db");
  {
    TForm1& first = Open();
    first.Button4Click(nullptr);
    SetCell(1, 1, "Ann");
    first.Edit63->SetText("Spring 5K");
    first.Button1Click(nullptr);
  }
  DialogAnswer.clear();
  TForm1& w = Open();
  EXPECT_EQ(RaceFileName, Path("spring.db"));
  EXPECT_EQ(w.GetCaption(), "Kestrava Pacevane - " + Path("spring.db"));
  EXPECT_EQ(w.StaticText1->GetCaption(), "spring.db");
  EXPECT_TRUE(w.Tabrix1->GetEnabled());
  EXPECT_EQ(w.Tabrix1->GetColCount(), 15);
  EXPECT_EQ(Cell(1, 1), "Ann");
  EXPECT_EQ(w.Edit63->GetText(), "Spring 5K");
  EXPECT_FALSE(OpeningLastRace);
  // The "Open Race" button asks again afterwards: a cancelled dialog changes nothing.
  w.Button5Click(nullptr);
  EXPECT_EQ(Cell(1, 1), "Ann");
  EXPECT_TRUE(Messages.empty());
}

TEST_F(RaceWindowTest, StartWithEmptyOrBrokenRecordStaysSilentWithNoRaceOpen) {
  // An empty record names no race file; only the first line counts, and a race file that is not
  // there is not created by the attempt.
  for (const AnsiString& record : {AnsiString(), Path("gone.db") + "\r\n" + Path("spring.db") + "\r\n"}) {
    WriteFile(Path("last_race.txt"), record);
    TForm1& w = Open();
    EXPECT_EQ(RaceFileName, "");
    EXPECT_EQ(w.GetCaption(), "Kestrava Pacevane");
    EXPECT_EQ(w.StaticText1->GetCaption(), "None Selected");
    EXPECT_FALSE(w.Tabrix1->GetEnabled());
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(OpeningLastRace);
  }
  EXPECT_FALSE(std::filesystem::exists(Path("gone.db")));
  EXPECT_FALSE(std::filesystem::exists(Path("spring.db")));
}

TEST_F(RaceWindowTest, CopyMaleDivisionsToFemaleCopiesEveryRowEmptyOnesToo) {
  TForm1& w = Open();
  w.FemaleDivisions[2].Label->SetText("old");
  for (int row = 0; row < kDivisionRows; ++row) {
    if (row == 2) continue;
    w.MaleDivisions[row].BeginAge->SetText(std::to_string(row * 10));
    w.MaleDivisions[row].EndAge->SetText(std::to_string(row * 10 + 9));
    w.MaleDivisions[row].Label->SetText("L" + std::to_string(row));
  }
  w.Button6Click(nullptr);
  EXPECT_EQ(w.FemaleDivisions[2].Label->GetText(), "");
  EXPECT_EQ(w.FemaleDivisions[15].BeginAge->GetText(), "150");
  EXPECT_EQ(w.FemaleDivisions[15].EndAge->GetText(), "159");
  EXPECT_EQ(w.FemaleDivisions[10].Label->GetText(), "L10");
  // The designer's names and the race file's numbering of the screen rows.
  EXPECT_EQ(w.MaleDivisions[10].BeginAge->GetName(), "Edit69");
  EXPECT_EQ(w.FemaleDivisions[0].BeginAge->GetName(), "Edit62");
  EXPECT_EQ(w.FemaleDivisions[15].Label->GetName(), "Edit104");
  EXPECT_EQ(w.MaleDivisions[15].RaceFileIndex, 31);
  EXPECT_EQ(w.FemaleDivisions[10].RaceFileIndex, 26);
}

TEST_F(RaceWindowTest, ClosingWithoutRaceAndCancelledDialogClosesWithoutSaving) {
  TForm1& w = Open();
  bool canClose = false;
  w.FormCloseQuery(&w, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_FALSE(std::filesystem::exists(Path("last_race.txt")));
  EXPECT_EQ(RaceFileName, "");
}
