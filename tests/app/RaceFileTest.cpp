// New, open and save of race files, checked in the files themselves.
#include <functional>

#include "RaceWindowFixture.h"
#include "SqlQuery.h"

TEST_F(RaceWindowTest, SaveRaceWritesEveryTableAndTheRecordOfTheLastRace) {
  DialogAnswer = Path("race.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  SetCell(1, 1, "Pat O'Neil");
  SetCell(2, 1, "M");
  SetCell(5, 1, "007");
  SetCell(8, 1, "22:10");
  SetCell(10, 501, "1:02:03");
  SetCell(1, 509, "last row");
  w.Memo2->SetText("<h1>It's</h1>\r\n");
  w.Memo3->SetText("end");
  w.MaleDivisions[10].BeginAge->SetText("50");
  w.MaleDivisions[10].Label->SetText("50's");
  w.FemaleDivisions[15].EndAge->SetText("99");
  w.CheckBox3->SetChecked(false);
  w.Edit64->SetText("Ten 'K'");
  w.Edit68->SetText("Club");
  w.Button1Click(nullptr);

  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(ReadFile(Path("last_race.txt")), Path("race.db") + "\r\n");
  const AnsiString db = Path("race.db");
  EXPECT_EQ(QueryRows(db, "SELECT col_1, col_2, col_5, col_8, col_3 FROM runners WHERE idx=1"),
            (std::vector<std::vector<AnsiString>>{{"Pat O'Neil", "M", "007", "22:10", ""}}));
  EXPECT_EQ(QueryText(db, "SELECT col_10 FROM runners WHERE idx=501"), "1:02:03");
  EXPECT_EQ(QueryText(db, "SELECT count(*) FROM runners"), "509");
  EXPECT_EQ(QueryText(db, "SELECT col_1 FROM runners WHERE idx=509"), "last row") << "every runner row is saved";
  EXPECT_EQ(QueryText(db, "SELECT value FROM html WHERE name='header'"), "<h1>It's</h1>\r\n");
  EXPECT_EQ(QueryText(db, "SELECT value FROM html WHERE name='footer'"), "end");
  EXPECT_EQ(QueryRows(db, "SELECT begin_age, end_age, label FROM divisions WHERE idx=21"),
            (std::vector<std::vector<AnsiString>>{{"50", "", "50's"}}));
  EXPECT_EQ(QueryText(db, "SELECT end_age FROM divisions WHERE idx=32"), "99");
  EXPECT_EQ(QueryRows(db, "SELECT do_race, special_col, race_title FROM raceinfo ORDER BY idx"),
            (std::vector<std::vector<AnsiString>>{{"Y", "", ""}, {"N", "", "Ten 'K'"}, {"Y", "Club", ""}}));
  // The progress window was shown and hidden again, its bar at the last runner row.
  EXPECT_FALSE(Form2->GetVisible());
  EXPECT_EQ(Form2->ProgressBar1->GetPosition(), 509);
}

TEST_F(RaceWindowTest, OpenRaceReadsBackWhatWasSavedAndIgnoresForeignRows) {
  DialogAnswer = Path("race.db");
  {
    TForm1& w = Open();
    w.Button4Click(nullptr);
    SetCell(1, 3, "Zoë");
    SetCell(6, 3, "0202");
    w.Edit67->SetText("TOWN");
    w.FemaleDivisions[0].Label->SetText("F/20");
    w.Button1Click(nullptr);
  }
  const AnsiString db = Path("race.db");
  ExecSql(db,
          "INSERT INTO divisions (idx, sex, begin_age, end_age, label) VALUES (33, 'M', '1', '2', 'stray');"
          "UPDATE raceinfo SET do_race='y' WHERE idx=1;"
          "INSERT INTO html (idx, name, value) VALUES (9, 'Header', 'wrong case');"
          "UPDATE runners SET col_4=NULL WHERE idx=3;");
  DialogAnswer = db;
  TForm1& w = Open();
  EXPECT_EQ(Cell(1, 3), "Zoë");
  EXPECT_EQ(Cell(6, 3), "0202");
  EXPECT_EQ(Cell(4, 3), "");
  EXPECT_EQ(w.Edit67->GetText(), "TOWN");
  EXPECT_EQ(w.FemaleDivisions[0].Label->GetText(), "F/20");
  EXPECT_FALSE(w.CheckBox2->GetChecked()) << "only \"Y\" ticks the box";
  EXPECT_TRUE(w.CheckBox3->GetChecked());
  EXPECT_EQ(w.Memo2->GetLines()->Get(0), "<html>");
  for (int row = 0; row < kDivisionRows; ++row) EXPECT_NE(w.MaleDivisions[row].Label->GetText(), "stray");
}

TEST_F(RaceWindowTest, SaveRaceMakesTheRunnerRowsAFileLacksButFailuresAreReportedOnce) {
  DialogAnswer = Path("short.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  ExecSql(Path("short.db"), "DELETE FROM runners WHERE idx > 300");
  SetCell(1, 300, "kept");
  SetCell(1, 301, "added");
  w.Button1Click(nullptr);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(QueryText(Path("short.db"), "SELECT col_1 FROM runners WHERE idx=300"), "kept");
  EXPECT_EQ(QueryText(Path("short.db"), "SELECT col_1 FROM runners WHERE idx=301"), "added");
  EXPECT_EQ(QueryText(Path("short.db"), "SELECT count(*) FROM runners"), "509");

  // A table without col_10: every runner statement fails, the others still run, and the first
  // failure is reported once, naming the statement as it was sent.
  ExecSql(Path("short.db"), "ALTER TABLE runners DROP COLUMN col_10");
  SetCell(2, 1, "M");
  w.Memo3->SetText("new footer");
  w.Button1Click(nullptr);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("no such column: col_10"), AnsiString::npos) << Messages[0];
  EXPECT_NE(Messages[0].find("UPDATE runners SET col_1='', col_2='M', col_3='', col_4='', col_5='', col_6='', "
                             "col_7='', col_8='', col_9='', col_10='' WHERE idx=1"),
            AnsiString::npos)
      << Messages[0];
  EXPECT_EQ(QueryText(Path("short.db"), "SELECT value FROM html WHERE name='footer'"), "new footer");
}

TEST_F(RaceWindowTest, RunnersBelowRow501OfAnOlderRaceFileAreStoredSavedAndReadBack) {
  // A race file made from the older template, whose runners table ends at row 501.
  DialogAnswer = Path("older.db");
  std::filesystem::copy_file(KP_RACE_TEMPLATE, DialogAnswer);
  ExecSql(DialogAnswer, "DELETE FROM runners WHERE idx > 501");
  TForm1& w = Open();
  w.Button5Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  SetCell(1, 505, "Row Five-O-Five");
  SetCell(5, 505, "505");
  SetCell(1, 509, "Last Runner");
  SetCell(6, 509, "1509");
  w.Edit1->SetText("505");
  w.Edit2->SetText("24:05");
  w.Button2Click(nullptr);
  w.CheckBox1->SetChecked(true);
  w.Edit1->SetText("1509");
  w.Edit2->SetText("50:09");
  w.Button2Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  w.Button1Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_EQ(QueryRows(DialogAnswer, "SELECT idx, col_1, col_8, col_9 FROM runners WHERE idx > 501 AND col_1 <> ''"),
            (std::vector<std::vector<AnsiString>>{{"505", "Row Five-O-Five", "24:05", ""},
                                                  {"509", "Last Runner", "", "50:09"}}));

  Open().Button5Click(nullptr);
  EXPECT_EQ(Cell(1, 505), "Row Five-O-Five");
  EXPECT_EQ(Cell(8, 505), "24:05");
  EXPECT_EQ(Cell(9, 509), "50:09");
}

TEST_F(RaceWindowTest, MissingTemplateAndUnopenableFileAreReported) {
  std::filesystem::remove(Path("running.dbxx"));
  DialogAnswer = Path("fresh.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("running.dbxx"), AnsiString::npos) << Messages[0];
  EXPECT_EQ(RaceFileName, "") << "a race file that could not be made is not selected";
  EXPECT_FALSE(w.Tabrix1->GetEnabled());

  // A race file that went away after it was opened is reported by the save, not created again.
  std::filesystem::copy_file(KP_RACE_TEMPLATE, Path("running.dbxx"));
  Messages.clear();
  w.Button4Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  std::filesystem::remove(Path("fresh.db"));
  w.Button1Click(nullptr);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("could not be opened"), AnsiString::npos) << Messages[0];
  EXPECT_FALSE(std::filesystem::exists(Path("fresh.db"))) << "saving never creates an empty database";
  EXPECT_FALSE(Form2->GetVisible());
}

TEST_F(RaceWindowTest, NewRaceOntoAnExistingFileKeepsItsContentsUntilSaved) {
  DialogAnswer = Path("old.db");
  {
    TForm1& w = Open();
    w.Button4Click(nullptr);
    SetCell(1, 1, "Old");
    w.Button1Click(nullptr);
  }
  std::filesystem::remove(Path("last_race.txt"));
  TForm1& w = Open();
  w.Button4Click(nullptr);
  EXPECT_TRUE(Messages.empty()) << "an existing target is no failed copy";
  EXPECT_EQ(Cell(1, 1), "");
  EXPECT_EQ(QueryText(Path("old.db"), "SELECT col_1 FROM runners WHERE idx=1"), "Old");
  w.Button1Click(nullptr);
  EXPECT_EQ(QueryText(Path("old.db"), "SELECT col_1 FROM runners WHERE idx=1"), "");
}

TEST_F(RaceWindowTest, SaveWithoutOpenRaceCreatesTheFileAndLeavesTheGridAsDesigned) {
  TForm1& w = Open();
  w.Edit65->SetText("Combined");
  DialogAnswer = Path("later.db");
  w.Button1Click(nullptr);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(w.GetCaption(), "Kestrava Pacevane - " + Path("later.db"));
  EXPECT_FALSE(w.Tabrix1->GetEnabled());
  EXPECT_EQ(w.Tabrix1->GetColCount(), 12);
  EXPECT_EQ(QueryText(Path("later.db"), "SELECT race_title FROM raceinfo WHERE idx=3"), "Combined");
}

TEST_F(RaceWindowTest, UnwritableRecordStopsTheSaveWithTheFileError) {
  DialogAnswer = Path("race.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  std::filesystem::create_directory(Path("last_race.txt"));
  SetCell(1, 1, "not saved");
  EXPECT_THROW(w.Button1Click(nullptr), EFCreateError);
  EXPECT_EQ(QueryText(Path("race.db"), "SELECT col_1 FROM runners WHERE idx=1"), "");
  bool canClose = true;
  EXPECT_THROW(w.FormCloseQuery(&w, canClose), EFCreateError) << "the window stays open";
}

TEST_F(RaceWindowTest, ClosingKeepsTheWindowOpenWhileTheRaceCannotBeSaved) {
  struct TCase {
    const char* File;
    std::function<void(const AnsiString& Path)> Break;
    const char* Failure;
  };
  const TCase cases[] = {
      // The race file's place is taken by a folder of its name: no database opens there.
      {"folder.db",
       [](const AnsiString& Path) {
         std::filesystem::remove(Path);
         std::filesystem::create_directory(Path);
       },
       "could not be opened"},
      {"nocolumn.db", [](const AnsiString& Path) { ExecSql(Path, "ALTER TABLE runners DROP COLUMN col_10"); },
       "no such column: col_10"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    DialogAnswer = Path(c.File);
    TForm1& w = Open();
    w.Button4Click(nullptr);
    c.Break(DialogAnswer);
    SetCell(1, 1, "Typed since the last save");
    Messages.clear();
    EXPECT_FALSE(w.CloseQuery());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(c.Failure), AnsiString::npos) << Messages[0];
    EXPECT_EQ(Cell(1, 1), "Typed since the last save");
  }

  // Once the file can be written again, closing saves the race and lets the window go.
  std::filesystem::remove(Path("folder.db"));
  std::filesystem::copy_file(KP_RACE_TEMPLATE, Path("folder.db"));
  DialogAnswer = Path("folder.db");
  Window->Button5Click(nullptr);
  SetCell(1, 1, "Typed since the last save");
  Messages.clear();
  EXPECT_TRUE(Window->CloseQuery());
  EXPECT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_EQ(QueryText(Path("folder.db"), "SELECT col_1 FROM runners WHERE idx=1"), "Typed since the last save");
}
