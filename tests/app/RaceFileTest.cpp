// New, open and save of race files, checked in the files themselves.
#include <functional>
#include <memory>

#include "LimitedDisk.h"
#include "OtherProgram.h"
#include "RaceWindowFixture.h"
#include "ReadOnlyFolder.h"
#include "SqlQuery.h"
#include "Unprivileged.h"
#include "app/EntryColumns.h"

// Button4Click starts a new race in the file the dialog answers with, and Button1Click saves it.
// The cells reach row 1, a row past 500 and row 509, so the whole runners table is checked.
TEST_F(RaceWindowTest, SaveRaceWritesEveryTableAndTheRecordOfTheLastRace) {
  // The fixture's open dialog hook hands back this path whenever the window asks for a file.
  DialogAnswer = Path("race.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  // The apostrophe and the leading zeros of "007" must come back unchanged: the quote must not
  // break the save, and the number must not become 7.
  SetCell(1, 1, "Pat O'Neil");
  SetCell(2, 1, "M");
  SetCell(5, 1, "007");
  SetCell(8, 1, "22:10");
  // Grid column n is stored as col_n and grid row n as idx n, so this cell is read below as col_10
  // of idx 501.
  SetCell(10, 501, "1:02:03");
  SetCell(1, 509, "last row");
  // A NUL typed or pasted into a name is kept with the rest of the row.
  SetCell(1, 2, AnsiString("Ann\0Lee", 7));
  SetCell(5, 2, "12");
  SetCell(8, 2, "20:00");
  // The header holds markup, a quote and a CRLF, and the html table must keep all of them as
  // typed.
  w.Memo2->SetText("<h1>It's</h1>\r\n");
  w.Memo3->SetText("end");
  // Men's division row 10 lands in divisions idx 21 and women's row 15 in idx 32, as the
  // assertions below check.
  w.MaleDivisions[10].BeginAge->SetText("50");
  w.MaleDivisions[10].Label->SetText("50's");
  w.FemaleDivisions[15].EndAge->SetText("99");
  // With this box unticked, the second raceinfo row gets "N" while the other two keep "Y".
  w.CheckBox3->SetChecked(false);
  w.Edit64->SetText("Ten 'K'");
  w.Edit68->SetText("Club");
  w.Button1Click(nullptr);

  EXPECT_TRUE(Messages.empty());
  // The record of the last race is the race file's path followed by CRLF, written in the program's
  // folder.
  EXPECT_EQ(ReadFile(Path("last_race.txt")), Path("race.db") + "\r\n");
  const AnsiString db = Path("race.db");
  // col_3 was never typed into and reads back as empty.
  EXPECT_EQ(QueryRows(db, "SELECT col_1, col_2, col_5, col_8, col_3 FROM runners WHERE idx=1"),
            (std::vector<std::vector<AnsiString>>{{"Pat O'Neil", "M", "007", "22:10", ""}}));
  // hex() shows every stored byte, so this proves the NUL and the letters after it reached the
  // file and the text was not cut at the NUL.
  EXPECT_EQ(QueryRows(db, "SELECT hex(col_1), col_5, col_8 FROM runners WHERE idx=2"),
            (std::vector<std::vector<AnsiString>>{{"416E6E004C6565", "12", "20:00"}}));
  EXPECT_EQ(QueryText(db, "SELECT col_10 FROM runners WHERE idx=501"), "1:02:03");
  // Only a few cells were filled, yet all 509 runner rows exist after saving a new race.
  EXPECT_EQ(QueryText(db, "SELECT count(*) FROM runners"), "509");
  EXPECT_EQ(QueryText(db, "SELECT col_1 FROM runners WHERE idx=509"), "last row") << "every runner row is saved";
  EXPECT_EQ(QueryText(db, "SELECT value FROM html WHERE name='header'"), "<h1>It's</h1>\r\n");
  EXPECT_EQ(QueryText(db, "SELECT value FROM html WHERE name='footer'"), "end");
  EXPECT_EQ(QueryRows(db, "SELECT begin_age, end_age, label FROM divisions WHERE idx=21"),
            (std::vector<std::vector<AnsiString>>{{"50", "", "50's"}}));
  EXPECT_EQ(QueryText(db, "SELECT end_age FROM divisions WHERE idx=32"), "99");
  // In idx order: CheckBox3 drives row 2's do_race, Edit64 fills row 2's title and Edit68 fills
  // row 3's special_col.
  EXPECT_EQ(QueryRows(db, "SELECT do_race, special_col, race_title FROM raceinfo ORDER BY idx"),
            (std::vector<std::vector<AnsiString>>{{"Y", "", ""}, {"N", "", "Ten 'K'"}, {"Y", "Club", ""}}));
  // The progress window was shown and hidden again, its bar at the last runner row.
  EXPECT_FALSE(Form2->GetVisible());
  // The bar ends at 509, the last runner row.
  EXPECT_EQ(Form2->ProgressBar1->GetPosition(), 509);
}

TEST_F(RaceWindowTest, OpenRaceReadsBackWhatWasSavedAndIgnoresForeignRows) {
  DialogAnswer = Path("race.db");
  {
    // This first window, scoped to the block, writes the file that the second window opens.
    TForm1& w = Open();
    w.Button4Click(nullptr);
    // A non-ASCII name and a number with a leading zero check that reading back keeps text as
    // text.
    SetCell(1, 3, "Zoë");
    SetCell(6, 3, "0202");
    SetCell(1, 4, AnsiString("Ann\0Lee", 7));
    SetCell(5, 4, "12");
    w.Edit67->SetText("TOWN");
    w.FemaleDivisions[0].Label->SetText("F/20");
    w.Button1Click(nullptr);
  }
  const AnsiString db = Path("race.db");
  // The file is changed behind the program's back: a division past the 32, a lowercase "y", a
  // header row whose name differs only in case, and a NULL runner cell. Reading must not be misled
  // by any of them.
  ExecSql(db,
          "INSERT INTO divisions (idx, sex, begin_age, end_age, label) VALUES (33, 'M', '1', '2', 'stray');"
          "UPDATE raceinfo SET do_race='y' WHERE idx=1;"
          "INSERT INTO html (idx, name, value) VALUES (9, 'Header', 'wrong case');"
          "UPDATE runners SET col_4=NULL WHERE idx=3;");
  DialogAnswer = db;
  // A fresh window reads the race back, so the cells checked below came from the file.
  TForm1& w = Open();
  EXPECT_EQ(Cell(1, 3), "Zoë");
  EXPECT_EQ(Cell(6, 3), "0202");
  // The NULL in col_4 shows as an empty cell.
  EXPECT_EQ(Cell(4, 3), "");
  EXPECT_EQ(Cell(1, 4), AnsiString("Ann\0Lee", 7)) << "every byte of a text is read back";
  EXPECT_EQ(Cell(5, 4), "12");
  EXPECT_EQ(w.Edit67->GetText(), "TOWN");
  EXPECT_EQ(w.FemaleDivisions[0].Label->GetText(), "F/20");
  // Raceinfo row 1 now holds "y", which leaves CheckBox2 unticked.
  EXPECT_FALSE(w.CheckBox2->GetChecked()) << "only \"Y\" ticks the box";
  EXPECT_TRUE(w.CheckBox3->GetChecked());
  // The 'Header' row is not taken as the header: the memo starts with the template's "<html>".
  EXPECT_EQ(w.Memo2->GetLines()->Get(0), "<html>");
  // The stray idx 33 with sex 'M' must appear in none of the men's rows.
  for (int row = 0; row < kDivisionRows; ++row) EXPECT_NE(w.MaleDivisions[row].Label->GetText(), "stray");
}

TEST_F(RaceWindowTest, SaveRaceMakesTheRowsAFileLacksButFailuresAreReportedOnce) {
  DialogAnswer = Path("short.db");
  // The template is copied and trimmed, so the file lacks rows past 300, the footer, division 3
  // and raceinfo row 2.
  std::filesystem::copy_file(KP_RACE_TEMPLATE, DialogAnswer);
  ExecSql(Path("short.db"),
          "DELETE FROM runners WHERE idx > 300; DELETE FROM html WHERE name='footer';"
          "DELETE FROM divisions WHERE idx=3; DELETE FROM raceinfo WHERE idx=2");
  TForm1& w = Open();
  // Button5Click opens the file the dialog names, here the trimmed copy.
  w.Button5Click(nullptr);
  SetCell(1, 300, "kept");
  // The file lacks row 301, so this value is saved only if the save adds the row.
  SetCell(1, 301, "added");
  w.Memo3->SetText("added footer");
  w.MaleDivisions[2].Label->SetText("M 3");
  w.Edit64->SetText("Added 10K");
  w.Button1Click(nullptr);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(QueryText(Path("short.db"), "SELECT col_1 FROM runners WHERE idx=300"), "kept");
  EXPECT_EQ(QueryText(Path("short.db"), "SELECT col_1 FROM runners WHERE idx=301"), "added");
  // The save made rows 301 to 509 again, so the table is back to 509 rows.
  EXPECT_EQ(QueryText(Path("short.db"), "SELECT count(*) FROM runners"), "509");
  // The next start reads them back.
  Open().Button5Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_EQ(Window->Memo3->GetText(), "added footer");
  EXPECT_EQ(Window->MaleDivisions[2].Label->GetText(), "M 3");
  EXPECT_EQ(Window->Edit64->GetText(), "Added 10K");
  // The footer row exists exactly once. Adding it and also inserting it again would give a count
  // above 1.
  EXPECT_EQ(QueryText(Path("short.db"), "SELECT count(*) FROM html WHERE name='footer'"), "1");
  EXPECT_EQ(Cell(1, 301), "added");

  // A table without col_10: every runner statement fails, the others still run, and the first
  // failure is reported once, without the statement sent.
  ExecSql(Path("short.db"), "ALTER TABLE runners DROP COLUMN col_10");
  // After the column is gone, both the failing runners table and the working html table have
  // something new to save.
  SetCell(2, 1, "M");
  Window->Memo3->SetText("new footer");
  Messages.clear();
  Window->Button1Click(nullptr);
  // Every runner statement fails, yet only one message appears: the first failure is kept and
  // shown after the rest has run.
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("no such column: col_10"), AnsiString::npos) << Messages[0];
  EXPECT_NE(Messages[0].find("The race was not saved completely."), AnsiString::npos) << Messages[0];
  EXPECT_NE(Messages[0].find("The rest of the race was saved in the file."), AnsiString::npos) << Messages[0];
  // Only the SQLite error words reach the message, never the SQL that was sent.
  EXPECT_EQ(Messages[0].find("UPDATE"), AnsiString::npos) << Messages[0];
  // The html table still took the new footer, so a failing runner statement does not stop the rest
  // of the save.
  EXPECT_EQ(QueryText(Path("short.db"), "SELECT value FROM html WHERE name='footer'"), "new footer");
}

// Another program made this race file with columns of no declared type, holding its row numbers
// as integers: "5" as text is not the row 5 such a column holds.
TEST_F(RaceWindowTest, ARaceFileWithUntypedColumnsIsSavedIntoItsOwnRows) {
  const AnsiString db = Path("untyped.db");
  // Columns of no declared type keep each value's own type, so idx holds integers here. Row 300 is
  // left out for the save to add.
  RunSqliteShell(db,
                 "CREATE TABLE runners (idx, col_1, col_2, col_3, col_4, col_5, col_6, col_7, col_8, col_9, col_10);\n"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 509)\n"
                 "  INSERT INTO runners (idx, col_1) SELECT i, 'Old ' || i FROM n WHERE i <> 300;\n"
                 "CREATE TABLE html (idx, name, value);\n"
                 "INSERT INTO html VALUES (1, 'header', 'old header'), (2, 'footer', 'old footer');\n"
                 "CREATE TABLE divisions (idx, sex, begin_age, end_age, label);\n"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32)\n"
                 "  INSERT INTO divisions SELECT i, '', '', '', 'Old ' || i FROM n;\n"
                 "CREATE TABLE raceinfo (idx, do_race, special_col, race_title);\n"
                 "INSERT INTO raceinfo VALUES (1, 'Y', '', 'Old 5K'), (2, 'Y', '', ''), (3, 'Y', '', '');\n");
  DialogAnswer = db;
  TForm1& w = Open();
  // Button5Click opens the untyped file, and reading must map its integer row numbers to grid
  // rows.
  w.Button5Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_EQ(Cell(1, 1), "Old 1");
  EXPECT_EQ(Cell(1, 509), "Old 509");
  EXPECT_EQ(w.MaleDivisions[0].Label->GetText(), "Old 1");
  EXPECT_EQ(w.Edit63->GetText(), "Old 5K");
  SetCell(1, 1, "New 1");
  // Row 300 is the one the file lacks.
  SetCell(1, 300, "New 300");
  SetCell(1, 509, "New 509");
  w.Memo3->SetText("new footer");
  w.MaleDivisions[0].Label->SetText("New 1");
  w.Edit63->SetText("New 5K");
  w.Button1Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  // A text row number would match none of these integer rows. A count of 509 shows the rows were
  // updated in place and only row 300 was added.
  EXPECT_EQ(QueryText(db, "SELECT count(*) FROM runners"), "509");
  EXPECT_EQ(QueryRows(db, "SELECT idx, col_1 FROM runners WHERE idx IN (1, 300, 509) ORDER BY idx"),
            (std::vector<std::vector<AnsiString>>{{"1", "New 1"}, {"300", "New 300"}, {"509", "New 509"}}));
  EXPECT_EQ(QueryText(db, "SELECT count(*) FROM divisions"), "32");
  EXPECT_EQ(QueryText(db, "SELECT label FROM divisions WHERE idx = 1"), "New 1");
  EXPECT_EQ(QueryText(db, "SELECT count(*) FROM raceinfo"), "3");
  EXPECT_EQ(QueryText(db, "SELECT race_title FROM raceinfo WHERE idx = 1"), "New 5K");
  EXPECT_EQ(QueryText(db, "SELECT value FROM html WHERE name = 'footer'"), "new footer");
  // The row the file lacked is added as the others are: its number is a number.
  for (const char* table : {"runners", "divisions", "raceinfo"}) {
    // typeof gives each idx's storage class, so the added row and all the updated rows must hold
    // integers.
    EXPECT_EQ(QueryText(db, "SELECT count(*) FROM " + AnsiString(table) + " WHERE typeof(idx) <> 'integer'"), "0")
        << table;
  }
}

TEST_F(RaceWindowTest, RunnersBelowRow501OfAnOlderRaceFileAreStoredSavedAndReadBack) {
  // A race file made from the older template, whose runners table ends at row 501.
  DialogAnswer = Path("older.db");
  std::filesystem::copy_file(KP_RACE_TEMPLATE, DialogAnswer);
  // Without rows past 501, the file looks like one made from the older template.
  ExecSql(DialogAnswer, "DELETE FROM runners WHERE idx > 501");
  TForm1& w = Open();
  w.Button5Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  // Rows 505 and 509 lie beyond what the file holds, so the save must add them.
  SetCell(1, 505, "Row Five-O-Five");
  SetCell(5, 505, "505");
  SetCell(1, 509, "Last Runner");
  SetCell(6, 509, "1509");
  w.Edit1->SetText("505");
  w.Edit2->SetText("24:05");
  // Button2Click puts Edit2's time into col_8 of the row whose col_5 holds Edit1's number, here
  // row 505.
  w.Button2Click(nullptr);
  // With CheckBox1 ticked, the number is matched in col_6 and the time goes to col_9, here row
  // 509.
  w.CheckBox1->SetChecked(true);
  w.Edit1->SetText("1509");
  w.Edit2->SetText("50:09");
  w.Button2Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  w.Button1Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  // Only named rows past 501 are listed. Each has its time in one time column and the other left
  // empty.
  EXPECT_EQ(QueryRows(DialogAnswer, "SELECT idx, col_1, col_8, col_9 FROM runners WHERE idx > 501 AND col_1 <> ''"),
            (std::vector<std::vector<AnsiString>>{{"505", "Row Five-O-Five", "24:05", ""},
                                                  {"509", "Last Runner", "", "50:09"}}));

  // A fresh window reopens the file to show that the added rows are read back.
  Open().Button5Click(nullptr);
  EXPECT_EQ(Cell(1, 505), "Row Five-O-Five");
  EXPECT_EQ(Cell(8, 505), "24:05");
  EXPECT_EQ(Cell(9, 509), "50:09");
}

TEST_F(RaceWindowTest, MissingTemplateAndUnopenableFileAreReported) {
  // With the template gone from the program's folder, a new race cannot be made.
  std::filesystem::remove(Path("running.dbxx"));
  DialogAnswer = Path("fresh.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("running.dbxx"), AnsiString::npos) << Messages[0];
  // After the failure the grid stays disabled.
  EXPECT_EQ(RaceFileName, "") << "a race file that could not be made is not selected";
  EXPECT_FALSE(w.Tabrix1->GetEnabled());

  // A race file that went away after it was opened is reported by the save, not created again.
  std::filesystem::copy_file(KP_RACE_TEMPLATE, Path("running.dbxx"));
  Messages.clear();
  // With the template back, the new race is made and its file selected.
  w.Button4Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  // The race file is removed after it was made and before the save.
  std::filesystem::remove(Path("fresh.db"));
  w.Button1Click(nullptr);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("is not there any more"), AnsiString::npos) << Messages[0];
  // The save does not make the missing file again.
  EXPECT_FALSE(std::filesystem::exists(Path("fresh.db"))) << "saving never creates an empty database";
  // The progress form is hidden even though the save stopped early.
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
  // Without the record, the second window does not open old.db at start, so its grid starts empty.
  std::filesystem::remove(Path("last_race.txt"));
  TForm1& w = Open();
  w.Button4Click(nullptr);
  EXPECT_TRUE(Messages.empty()) << "an existing target is no failed copy";
  EXPECT_EQ(Cell(1, 1), "");
  // A new race onto an existing file leaves the file untouched until the save.
  EXPECT_EQ(QueryText(Path("old.db"), "SELECT col_1 FROM runners WHERE idx=1"), "Old");
  w.Button1Click(nullptr);
  // The save then writes the empty grid over the old row.
  EXPECT_EQ(QueryText(Path("old.db"), "SELECT col_1 FROM runners WHERE idx=1"), "");
}

TEST_F(RaceWindowTest, SaveWithoutOpenRaceCreatesTheFileAndLeavesTheGridAsDesigned) {
  TForm1& w = Open();
  w.Edit65->SetText("Combined");
  DialogAnswer = Path("later.db");
  // With no race file chosen, the save asks for one through the dialog and creates it.
  w.Button1Click(nullptr);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(w.GetCaption(), "Kestrava Pacevane - " + Path("later.db"));
  EXPECT_FALSE(w.Tabrix1->GetEnabled());
  // The grid stays disabled with its 12 columns: the save made the file without opening a race
  // into the window.
  EXPECT_EQ(w.Tabrix1->GetColCount(), 12);
  // Edit65 is saved as race_title of raceinfo row 3.
  EXPECT_EQ(QueryText(Path("later.db"), "SELECT race_title FROM raceinfo WHERE idx=3"), "Combined");
}

// The program installed into a folder its user may not write, as an installation leaves it: the
// records go into the user's settings folder, and the next start reads them from there.
TEST_F(RaceWindowTest, RecordsTheProgramsFolderDoesNotTakeAreKeptInTheSettingsFolderAndReadFromThere) {
  using std::filesystem::perms;
  // The program folder gets its own template copy so a window can be built over it.
  const AnsiString program = Path("program");
  std::filesystem::create_directory(program);
  std::filesystem::copy_file(KP_RACE_TEMPLATE, program + "/running.dbxx");
  std::filesystem::create_directory(Path("races"));
  // perms::all lets the other user write race files here.
  std::filesystem::permissions(Path("races"), perms::all);
  // Group and others may pass through the test folder but not write in it. The program folder
  // below belongs to the test's own user.
  std::filesystem::permissions(Folder, perms::owner_all | perms::others_exec | perms::group_exec);
  std::filesystem::create_directory(Settings);
  // The settings folder is open to everyone, so the other user can make the program's folder
  // inside it.
  std::filesystem::permissions(Settings, perms::all);
  // The record's place is $XDG_CONFIG_HOME, then "kestrava-pacevane".
  const AnsiString record = Settings + "/kestrava-pacevane/last_race.txt";
  {
    // The user the program runs as may not write the program's folder.
    TUnprivileged user;
    DialogAnswer = Path("races/race.db");
    // The window is built over the program folder, not over Folder.
    Window = std::make_unique<TForm1>(nullptr, program);
    Window->Button4Click(nullptr);
    SetCell(1, 1, "Ann");
    Window->Button1Click(nullptr);
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_EQ(QueryText(Path("races/race.db"), "SELECT col_1 FROM runners WHERE idx=1"), "Ann");
    EXPECT_EQ(ReadFile(record), Path("races/race.db") + "\r\n");
    // Nothing was written in the program's folder.
    EXPECT_FALSE(std::filesystem::exists(program + "/last_race.txt"));
    Window->Edit105->SetText("https://results.myclub.org");
    // Leaving the field stores the address with a slash added, as the file's content shows.
    Window->Edit105Exit(nullptr);
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_EQ(ReadFile(Settings + "/kestrava-pacevane/results_site.txt"), "https://results.myclub.org/\r\n");

    // The next start opens the race and posts to the site.
    DialogAnswer.clear();
    // With the dialog answer cleared, a race can be opened only from the record read at start.
    Window = std::make_unique<TForm1>(nullptr, program);
    EXPECT_EQ(RaceFileName, Path("races/race.db"));
    EXPECT_EQ(Cell(1, 1), "Ann");
    EXPECT_EQ(Window->GetResultsSite(), "https://results.myclub.org/");
    // The window goes before TUnprivileged does, so nothing more runs as the other user.
    Window.reset();
  }
  // Once the program's folder takes files again, the record written last is the one beside it.
  DialogAnswer = Path("races/second.db");
  Window = std::make_unique<TForm1>(nullptr, program);
  Window->Button4Click(nullptr);
  Window->Button1Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  // This save, made as the test's own user, writes the record in the program's folder and leaves
  // the settings record as it was.
  EXPECT_EQ(ReadFile(program + "/last_race.txt"), Path("races/second.db") + "\r\n");
  EXPECT_EQ(ReadFile(record), Path("races/race.db") + "\r\n");
  DialogAnswer.clear();
  Window = std::make_unique<TForm1>(nullptr, program);
  // At start, the record in the program's folder wins over the one in the settings folder.
  EXPECT_EQ(RaceFileName, Path("races/second.db"));
}

TEST_F(RaceWindowTest, ARecordThatCanBeWrittenNowhereCostsAWarningNeverTheRace) {
  // A folder in the record's place beside the program, and settings that are a file.
  std::filesystem::create_directory(Path("last_race.txt"));
  // Folders in the place of the record files block writing them in the program's folder. With a
  // file at Settings, no settings folder can be made.
  std::filesystem::create_directory(Path("results_site.txt"));
  WriteFile(Settings, "not a folder");
  DialogAnswer = Path("race.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  SetCell(1, 1, "saved");
  w.Button1Click(nullptr);
  // One message: the save itself worked, and only the record failed.
  ASSERT_EQ(Messages.size(), 1u);
  // The warning starts with the saved path in quotes, and the reason sits between the parentheses.
  EXPECT_EQ(Messages[0].find("The race was saved in \"" + Path("race.db") +
                             "\", but the record of the race saved last could not be written ("),
            0u)
      << Messages[0];
  EXPECT_NE(Messages[0].find("): the next start will not open this race by itself."), AnsiString::npos) << Messages[0];
  EXPECT_EQ(QueryText(Path("race.db"), "SELECT col_1 FROM runners WHERE idx=1"), "saved");
  // Said once: later saves, and closing, save without a word.
  SetCell(1, 1, "saved again");
  // Neither this save nor the one made by CloseQuery repeats the warning.
  w.Button1Click(nullptr);
  SetCell(1, 1, "saved when closing");
  // CloseQuery saves the grid and returns true, so the window may close.
  EXPECT_TRUE(w.CloseQuery());
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(QueryText(Path("race.db"), "SELECT col_1 FROM runners WHERE idx=1"), "saved when closing");

  // The results site's address is used, and the organiser told that it is not kept.
  Messages.clear();
  w.Edit105->SetText("https://results.myclub.org");
  w.Edit105Exit(nullptr);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("could not be kept for the next start"), AnsiString::npos) << Messages[0];
  // The address, with its slash added, is used for this run and shown back in the field.
  EXPECT_EQ(w.GetResultsSite(), "https://results.myclub.org/");
  EXPECT_EQ(w.Edit105->GetText(), "https://results.myclub.org/");
}

// The way out of a failed save works while the record can be written nowhere.
TEST_F(RaceWindowTest, SaveElsewhereSavesTheRaceWhileTheRecordCannotBeWritten) {
  DialogAnswer = Path("race.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  // Both places for the record are blocked before the race file is removed.
  std::filesystem::create_directory(Path("last_race.txt"));
  WriteFile(Settings, "not a folder");
  std::filesystem::remove(Path("race.db"));
  SetCell(1, 1, "kept");
  // The first box, about the missing file, is answered Yes, and the later one OK. The answer to
  // the following file dialog becomes elsewhere.db.
  MessageBoxHook = [&](const AnsiString& Text, const AnsiString&, uint32_t) {
    Messages.push_back(Text);
    DialogAnswer = Path("elsewhere.db");
    return Messages.size() == 1 ? IDYES : IDOK;
  };
  Messages.clear();
  w.Button1Click(nullptr);
  // Two boxes: the missing file, then the record that could not be written.
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_NE(Messages[0].find("is not there any more"), AnsiString::npos) << Messages[0];
  EXPECT_EQ(Messages[1].find("The race was saved in \"" + Path("elsewhere.db") +
                             "\", but the record of the race saved last could not be written ("),
            0u)
      << Messages[1];
  EXPECT_NE(Messages[1].find("): the next start will not open this race by itself."), AnsiString::npos);
  EXPECT_EQ(QueryText(Path("elsewhere.db"), "SELECT col_1 FROM runners WHERE idx=1"), "kept");
  EXPECT_EQ(RaceFileName, Path("elsewhere.db"));
}

TEST_F(RaceWindowTest, AFailedSaveSaysWhatIsWrongWithTheFileWhatItHoldsNowAndWhatToDo) {
  // Each case names the file, what is done to it after a good save, what the next save runs under,
  // and the words the message must hold.
  struct TCase {
    const char* File;
    std::function<void(const AnsiString& Path)> Break;
    // What the save runs under, given the race file and the program's folder: none, the machine
    // as it is.
    std::function<std::shared_ptr<void>(const AnsiString& Path, const AnsiString& ProgramFolder)> Under;
    // Each of these fragments must appear in the one message.
    std::vector<const char*> Says;
    // The file is still the race as it was last saved, byte for byte.
    bool AsLastSaved;
  };
  const auto none = [](const AnsiString&) {};
  // An empty pointer guards nothing, so the save runs on the machine as it is.
  const auto asItIs = [](const AnsiString&, const AnsiString&) { return std::shared_ptr<void>(); };
  const TCase cases[] = {
      {"gone.db",
       [](const AnsiString& Path) { std::filesystem::remove(Path); },
       asItIs,
       {"The race could not be saved.", "is not there any more", "Nothing was saved.",
        "Put the file or its drive back"},
       false},
      {"folder.db",
       [](const AnsiString& Path) {
         std::filesystem::remove(Path);
         // A folder now stands where the file was.
         std::filesystem::create_directory(Path);
       },
       asItIs,
       {"there is now a folder of that name", "Nothing was saved.", "Save the race to another file."},
       false},
      {"readonly.db",
       none,
       [](const AnsiString&, const AnsiString&) { return std::make_shared<TLimitedDisk>(TLimitedDisk::dkReadOnly); },
       {"is read-only", "Nothing was saved: the file still holds the race as it was last saved.", "Make it writable"},
       true},
      {"full.db",
       none,
       [](const AnsiString&, const AnsiString&) { return std::make_shared<TLimitedDisk>(TLimitedDisk::dkFull, 0); },
       {"is full", "the file still holds the race as it was last saved", "Make room on the drive"},
       true},
      {"read-only folder/race.db",
       none,
       [](const AnsiString& Path, const AnsiString& ProgramFolder) {
         // TReadOnlyFolder is given both the race file and the program's folder.
         return std::make_shared<TReadOnlyFolder>(Path, ProgramFolder);
       },
       {"The race could not be saved.", "The folder", "is read-only",
        "Nothing was saved: the file still holds the race as it was last saved."},
       true},
      {"text.db",
       [](const AnsiString& Path) { WriteFile(Path, "Ann,F,34\r\n"); },
       asItIs,
       {"is not a race file, or it is damaged", "the file still holds the race", "Save the race to another file."},
       true},
      {"nocolumn.db",
       [](const AnsiString& Path) { ExecSql(Path, "ALTER TABLE runners DROP COLUMN col_10"); },
       asItIs,
       // The rest of the race is in the file as it was: nothing of the file changed.
       {"The race could not be saved.", "lacks part of a race file (no such column: col_10)",
        "Nothing was saved: the file still holds the race as it was last saved."},
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    DialogAnswer = Path(c.File);
    // The read-only folder case needs its own folder made first.
    std::filesystem::create_directories(std::filesystem::path(DialogAnswer).parent_path());
    TForm1& w = Open();
    w.Button4Click(nullptr);
    SetCell(1, 1, "Saved");
    w.Button1Click(nullptr);
    // The break comes after a good save, so the file holds "Saved" in row 1.
    c.Break(DialogAnswer);
    // These bytes are compared with the file after the failing save.
    const AnsiString saved = ReadFile(DialogAnswer);
    SetCell(1, 1, "Typed since the last save");
    Messages.clear();
    {
      // The guard lives only through this block, so the checks below run without it.
      const std::shared_ptr<void> under = c.Under(DialogAnswer, Folder);
      w.Button1Click(nullptr);
    }
    ASSERT_EQ(Messages.size(), 1u);
    for (const char* words : c.Says) EXPECT_NE(Messages[0].find(words), AnsiString::npos) << Messages[0];
    EXPECT_NE(Messages[0].find("\"" + DialogAnswer + "\""), AnsiString::npos) << Messages[0];
    EXPECT_NE(Messages[0].find("The race in this window is kept as it is."), AnsiString::npos) << Messages[0];
    // No SQL text reaches the message.
    for (const char* statement : {"UPDATE", "INSERT", "WHERE", "col_1="}) {
      EXPECT_EQ(Messages[0].find(statement), AnsiString::npos) << Messages[0];
    }
    // For gone.db and folder.db, no race file is left to compare.
    if (c.AsLastSaved) {
      EXPECT_TRUE(ReadFile(DialogAnswer) == saved) << "the file changed";
    }
    // The grid keeps what was typed after the failed save.
    EXPECT_EQ(Cell(1, 1), "Typed since the last save");
  }
}

TEST_F(RaceWindowTest, ADiskFillingUpPartWayThroughTheSaveLeavesTheRaceAsLastSaved) {
  DialogAnswer = Path("race.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  // 80 dots on each name make the second save larger than the first, so it needs more room.
  const AnsiString padding(80, '.');
  for (int row = 1; row <= kLastRunnerRow; ++row) SetCell(1, row, "Old " + std::to_string(row));
  w.Button1Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  const AnsiString saved = ReadFile(Path("race.db"));
  for (int row = 1; row <= kLastRunnerRow; ++row) SetCell(1, row, "New " + std::to_string(row) + padding);
  w.Memo3->SetText("new footer");
  // The disk fills up at different points of the save: in its first statement, among the runners.
  for (const int64_t room : {0, 4096, 16384, 40960, 65536}) {
    // Each pass starts from the same file, since a failed save must leave it byte for byte as it
    // was.
    SCOPED_TRACE(room);
    Messages.clear();
    {
      // The disk limit holds only for this block.
      TLimitedDisk disk(TLimitedDisk::dkFull, room);
      w.Button1Click(nullptr);
    }
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("is full"), AnsiString::npos) << Messages[0];
    EXPECT_NE(Messages[0].find("the file still holds the race as it was last saved"), AnsiString::npos) << Messages[0];
    // The file equals the last good save byte for byte, so nothing of the failed save remains.
    EXPECT_TRUE(ReadFile(Path("race.db")) == saved) << "the file is no longer the race as last saved";
    EXPECT_EQ(QueryText(Path("race.db"), "SELECT count(*) FROM runners WHERE col_1 LIKE 'New %'"), "0");
    // No rollback journal is left beside the file either.
    EXPECT_FALSE(std::filesystem::exists(Path("race.db-journal")));
  }
  Messages.clear();
  // Without the limit, the same grid saves in full.
  w.Button1Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_EQ(QueryText(Path("race.db"), "SELECT count(*) FROM runners WHERE col_1 LIKE 'New %'"),
            std::to_string(kLastRunnerRow));
}

TEST_F(RaceWindowTest, NewRaceAndOpenRaceSaveTheOpenRaceBeforeTheyShowTheNextOne) {
  DialogAnswer = Path("other.db");
  Open().Button4Click(nullptr);
  SetCell(1, 1, "Other runner");
  // other.db gets a runner so that opening it shows one.
  Window->Button1Click(nullptr);
  struct TCase {
    const char* Step;
    const char* Chosen;
    std::function<void(TForm1& W)> Click;
    const char* ShowsRunner;
  };
  const TCase cases[] = {
      {"New Race", "new.db", [](TForm1& W) { W.Button4->Click(); }, ""},
      {"Open Race", "other.db", [](TForm1& W) { W.Button5->Click(); }, "Other runner"},
      // The same file again shows what was typed: it was saved before it was read.
      {"Open Race of the open race", "race.db", [](TForm1& W) { W.Button5->Click(); }, "Typed runner"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Step);
    // Both files are removed so each case starts from a new race.
    std::filesystem::remove(Path("race.db"));
    std::filesystem::remove(Path("new.db"));
    DialogAnswer = Path("race.db");
    TForm1& w = Open();
    w.Button4Click(nullptr);
    SetCell(1, 1, "Typed runner");
    w.Memo3->SetText("typed footer");
    Messages.clear();
    DialogAnswer = Path(c.Chosen);
    // The typed runner must reach race.db before the chosen file is shown.
    c.Click(w);
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_EQ(QueryText(Path("race.db"), "SELECT col_1 FROM runners WHERE idx=1"), "Typed runner");
    EXPECT_EQ(QueryText(Path("race.db"), "SELECT value FROM html WHERE name='footer'"), "typed footer");
    EXPECT_EQ(RaceFileName, Path(c.Chosen));
    // New Race shows an empty row, and Open Race shows what the chosen file holds.
    EXPECT_EQ(Cell(1, 1), c.ShowsRunner);
  }
}

TEST_F(RaceWindowTest, NewRaceAndOpenRaceWhoseSaveFailsMayGoOnWithoutSavingOrStay) {
  DialogAnswer = Path("other.db");
  Open().Button4Click(nullptr);
  struct TCase {
    const char* Step;
    std::function<void(TForm1& W)> Click;
    const char* GoOnWithoutSaving;
    // IDCANCEL stays with the open race, and IDNO goes on without saving.
    int Answer;
  };
  const TCase cases[] = {
      {"New Race, stay", [](TForm1& W) { W.Button4->Click(); }, "New Race Without Saving", IDCANCEL},
      {"New Race, go on", [](TForm1& W) { W.Button4->Click(); }, "New Race Without Saving", IDNO},
      {"Open Race, stay", [](TForm1& W) { W.Button5->Click(); }, "Open Without Saving", IDCANCEL},
      {"Open Race, go on", [](TForm1& W) { W.Button5->Click(); }, "Open Without Saving", IDNO},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Step);
    DialogAnswer = Path("race.db");
    // The file is removed first, so Button4 makes race.db anew.
    std::filesystem::remove(DialogAnswer);
    TForm1& w = Open();
    w.Button4Click(nullptr);
    SetCell(1, 1, "Typed runner");
    // Removing the file after the new race makes the save before the switch fail.
    std::filesystem::remove(Path("race.db"));
    std::vector<uint32_t> boxes;
    MessageBoxHook = [&](const AnsiString& Text, const AnsiString&, uint32_t Flags) {
      Messages.push_back(Text);
      // MB_TYPEMASK keeps only the set of buttons from the box's flags.
      boxes.push_back(Flags & MB_TYPEMASK);
      return c.Answer;
    };
    Messages.clear();
    DialogAnswer = Path("other.db");
    c.Click(w);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(boxes, std::vector<uint32_t>{MB_YESNOCANCEL});
    EXPECT_NE(Messages[0].find("With \"" + AnsiString(c.GoOnWithoutSaving) + "\""), AnsiString::npos) << Messages[0];
    const bool wentOn = c.Answer == IDNO;
    // Staying keeps race.db and the typed runner. Going on switches to other.db, whose grid is
    // empty.
    EXPECT_EQ(RaceFileName, Path(wentOn ? "other.db" : "race.db"));
    EXPECT_EQ(Cell(1, 1), wentOn ? "" : "Typed runner");
    // Neither answer makes race.db again.
    EXPECT_FALSE(std::filesystem::exists(Path("race.db")));
  }
}
