// "Generate Report": times, age groups, rankings, "DNF" marks and the three results pages.
#include <functional>
#include <map>

#include "ReportFixture.h"
#include "SqlQuery.h"
#include "support/FileSizeLimit.h"

// The report texts below are written for exactly the race SpringRace lays out, so a change to any
// runner, division or heading text there means changing those texts too.
class GenerateReportTest : public ReportTest {
 protected:
  // Six runners: finishers of both races, of one race, a missing 5K time, an untimed 10K bib,
  // a three-way tie in the 5K, overlapping male divisions and texts that need escaping in HTML.
  TForm1& SpringRace() {
    // Going by the expected pages, Edit63, Edit64 and Edit65 title the 5K, 10K and combined pages,
    // and Edit66, Edit67 and Edit68 head their last column; an empty Edit67 gives an empty heading
    // on the 10K page.
    TForm1& w = Race();
    w.Edit63->SetText("Spring 5K");
    w.Edit64->SetText("Spring <10K>");
    w.Edit65->SetText("Dunmere \"15K\"");
    w.Edit66->SetText("Team & Club");
    w.Edit67->SetText("");
    w.Edit68->SetText("Notes");
    // Runner 2 is 37, so both the 30-39 and the 35-44 male rows match him; the expected pages show
    // the later row winning with "M/35-44".
    Division(w.MaleDivisions[0], "30", "39", "30-39");
    Division(w.MaleDivisions[1], "35", "44", "35-44");
    Division(w.MaleDivisions[2], "20", "29", "20-29");
    Division(w.FemaleDivisions[0], "20", "39", "20-39");
    Runner(1, {"Ann Lee", "F", "25", "Club A", "101", "201", "", "22:10", "45:00"});
    Runner(2, {"<b>Kim", "M", "37", "", "102", "", "", "21:00", ""});
    Runner(3, {"Tom & Jo", "M", "33", "x\"y'z", "", "203", "", "", "1:02:03"});
    Runner(4, {"Raj", "M", "50", "", "104", "204", "", "", "50:00"});
    // Sue has no age, so she gets no age group; she has a bib in both the 5K and 10K columns yet
    // shows on neither the 10K nor the combined page.
    Runner(5, {"Sue", "F", "", "", "105", "8888", "", "21:00", ""});
    Runner(6, {"Al", "M", "31", "", "106", "206", "", "21:00", "44:00"});
    return w;
  }

  // The combined page ranks by summed seconds: Al has 1260 + 2640 = 3900, shown as 01:05:00, and
  // comes before Ann with 1330 + 2700 = 4030, or 01:07:10. Raj has no 5K time, so he comes last
  // with "DNF" in both the 5K and total columns. Titles and runner texts are escaped as &quot;,
  // &lt; and &amp;, while an apostrophe passes unchanged.
  static AnsiString ExpectedCombinedPage() {
    return Header() + TableStart("Dunmere &quot;15K&quot;") + CombinedHeadings("Notes") +
           DataRow({"1", "Al", "106", "21:00", "206", "44:00", "M", "31", "M/30-39", "1", "01:05:00", ""}) +
           DataRow({"2", "Ann Lee", "101", "22:10", "201", "45:00", "F", "25", "F/20-39", "1", "01:07:10", "Club A"}) +
           DataRow({"3", "Raj", "104", "DNF", "204", "50:00", "M", "50", "", "1", "DNF", ""}) + Lines({"</table>"}) +
           Footer();
  }
  // Times on this page stay as typed ("1:02:03"), while computed totals on the combined page carry
  // two-digit hours; Tom is second in M/30-39 behind Al.
  static AnsiString ExpectedTenKPage() {
    return Header() + TableStart("Spring &lt;10K&gt;") + SingleRaceHeadings("") +
           DataRow({"1", "Al", "206", "M", "31", "M/30-39", "1", "44:00", ""}) +
           DataRow({"2", "Ann Lee", "201", "F", "25", "F/20-39", "1", "45:00", "Club A"}) +
           DataRow({"3", "Raj", "204", "M", "50", "", "1", "50:00", ""}) +
           DataRow({"4", "Tom &amp; Jo", "203", "M", "33", "M/30-39", "2", "1:02:03", "x&quot;y'z"}) +
           Lines({"</table>"}) + Footer();
  }
  // Kim, Sue and Al tie at 21:00 and take places 1 to 3 in entry order; each is first in their own
  // division, or in none.
  static AnsiString ExpectedFiveKPage() {
    return Header() + TableStart("Spring 5K") + SingleRaceHeadings("Team &amp; Club") +
           DataRow({"1", "&lt;b&gt;Kim", "102", "M", "37", "M/35-44", "1", "21:00", ""}) +
           DataRow({"2", "Sue", "105", "F", "", "", "1", "21:00", ""}) +
           DataRow({"3", "Al", "106", "M", "31", "M/30-39", "1", "21:00", ""}) +
           DataRow({"4", "Ann Lee", "101", "F", "25", "F/20-39", "1", "22:10", "Club A"}) + Lines({"</table>"}) +
           Footer();
  }
};

// Whole files are compared, so any change in spacing, line ends or escaping in the page writer
// fails here.
TEST_F(GenerateReportTest, WritesTheThreePagesExactly) {
  SpringRace();
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_EQ(Page("-15k_results.html"), ExpectedCombinedPage());
  EXPECT_EQ(Page("-10k_results.html"), ExpectedTenKPage());
  EXPECT_EQ(Page("-5k_results.html"), ExpectedFiveKPage());
}

TEST_F(GenerateReportTest, LeavesComputedColumnsAndMarksInEntryOrder) {
  SpringRace();
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  struct TExpectedRow {
    const char* Name;
    const char* AgeGroup;
    const char* FiveK;
    const char* TenK;
    const char* Combined;
    const char* Seconds[3];
  };
  // Columns 11 to 13 hold the 5K, 10K and combined sort keys in seconds: 22:10 gives 22*60+10 =
  // 1330. Raj's missing 5K becomes 18305 seconds (5:05:05), so his total of 18305 + 3000 = 21305
  // sorts after every real finisher, while the grid shows "DNF" in its place.
  const TExpectedRow expected[] = {
      {"Ann Lee", "F/20-39", "22:10", "45:00", "01:07:10", {"1330", "2700", "4030"}},
      {"<b>Kim", "M/35-44", "21:00", "", "", {"1260", "", ""}},
      {"Tom & Jo", "M/30-39", "", "1:02:03", "", {"", "3723", ""}},
      {"Raj", "", "DNF", "50:00", "DNF", {"18305", "3000", "21305"}},
      {"Sue", "", "21:00", "DNF", "DNF", {"1260", "", ""}},
      {"Al", "M/30-39", "21:00", "44:00", "01:05:00", {"1260", "2640", "3900"}},
  };
  for (int row = 1; row <= 6; ++row) {
    const TExpectedRow& e = expected[row - 1];
    SCOPED_TRACE(e.Name);
    // The report sorts the rows for each page, but it must hand them back in the order they were
    // entered.
    EXPECT_EQ(Cell(1, row), e.Name) << "the rows are back in entry order";
    EXPECT_EQ(Cell(7, row), e.AgeGroup);
    EXPECT_EQ(Cell(8, row), e.FiveK);
    EXPECT_EQ(Cell(9, row), e.TenK);
    EXPECT_EQ(Cell(10, row), e.Combined);
    for (int key = 0; key < 3; ++key) EXPECT_EQ(Cell(11 + key, row), e.Seconds[key]) << "column " << 11 + key;
    // Column 14 holds each row's own number; it is written even far below the runners, as the
    // check on row 509 shows.
    EXPECT_EQ(Cell(14, row), std::to_string(row));
  }
  EXPECT_EQ(Cell(14, 509), "509");
  EXPECT_EQ(Cell(8, 7), "") << "rows without bibs get no placeholder";
  // The cell's value is read, not its text, so a key stored as the string "1330" would fail here.
  const int64_t fiveKSeconds = Window->Tabrix1->GetCells(11, 1)->GetValue().AsInt64();
  EXPECT_EQ(fiveKSeconds, 1330) << "sort keys are numbers, not texts";
}

// The snapshot covers all four pages and rows 1 to 7 by columns 1 to 14, including the empty row
// 7, so a second run must neither add to nor shift anything the first one wrote.
TEST_F(GenerateReportTest, RunningTwiceWritesTheSameFilesAndGrid) {
  SpringRace();
  const auto snapshot = [this] {
    std::vector<AnsiString> texts;
    for (const char* page : {"-15k_results.html", "-10k_results.html", "-5k_results.html", "-index.html"}) {
      texts.push_back(Page(page));
    }
    for (int row = 1; row <= 7; ++row) {
      for (int col = 1; col <= 14; ++col) texts.push_back(Cell(col, row));
    }
    return texts;
  };
  Generate();
  const std::vector<AnsiString> first = snapshot();
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_EQ(snapshot(), first);
}

// The second run must clear the keys and page rows left over from the first. Al drops from the 10K
// and combined results, and Ann from the 5K and combined results, so Raj is left alone on the
// combined page.
TEST_F(GenerateReportTest, RunnersWhoNoLongerQualifyLoseTheirRanking) {
  SpringRace();
  Generate();
  SetCell(6, 6, "8888");                                 // Al's 10K no longer timed
  Window->Tabrix1->GetCells(5, 1)->SetValue(Variant());  // Ann no longer in the 5K
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  // Al's 10K and combined keys, and then Ann's 5K and combined keys, are emptied rather than kept
  // from the first run.
  EXPECT_EQ(Cell(12, 6), "");
  EXPECT_EQ(Cell(13, 6), "");
  EXPECT_EQ(Cell(11, 1), "");
  EXPECT_EQ(Cell(13, 1), "");
  const AnsiString tenK = Page("-10k_results.html");
  EXPECT_EQ(tenK.find("Al"), AnsiString::npos);
  EXPECT_NE(tenK.find(DataRow({"1", "Ann Lee", "201", "F", "25", "F/20-39", "1", "45:00", "Club A"})),
            AnsiString::npos);
  const AnsiString fiveK = Page("-5k_results.html");
  EXPECT_EQ(fiveK.find("Ann Lee"), AnsiString::npos);
  const AnsiString combined = Page("-15k_results.html");
  EXPECT_EQ(combined, Header() + TableStart("Dunmere &quot;15K&quot;") + CombinedHeadings("Notes") +
                          DataRow({"1", "Raj", "104", "DNF", "204", "50:00", "M", "50", "", "1", "DNF", ""}) +
                          Lines({"</table>"}) + Footer());
}

// Going by the pages checked, CheckBox4 ticks the combined race, CheckBox3 the 10K and CheckBox2
// the 5K.
TEST_F(GenerateReportTest, OnlyTheTickedRacesArePaged) {
  TForm1& w = SpringRace();
  w.CheckBox4->SetChecked(false);
  w.CheckBox3->SetChecked(false);
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_FALSE(PageExists("-15k_results.html"));
  EXPECT_FALSE(PageExists("-10k_results.html"));
  // Without the 15K pass Raj's missing 5K time is marked by the 5K pass itself.
  EXPECT_EQ(Page("-5k_results.html"), ExpectedFiveKPage());
  EXPECT_EQ(Cell(8, 4), "DNF");
  // A placeholder is no time: it outlives no report, and no combined time is made of one.
  EXPECT_EQ(Cell(10, 4), "") << "Raj has no 5K time";
  EXPECT_EQ(Cell(9, 5), "") << "the 10K is not run";

  // Only the 10K: Raj's 5K bib without a 5K time keeps no 5K time, in the grid and the race file.
  w.CheckBox2->SetChecked(false);
  // Now only the 10K runs, so the 5K "DNF" set for Raj by the previous run has to be taken away
  // again.
  w.CheckBox3->SetChecked(true);
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_EQ(Cell(8, 4), "");
  EXPECT_EQ(Cell(10, 4), "");
  EXPECT_EQ(Cell(10, 1), "01:07:10") << "two real times make a combined time";
  // Saving shows that the grid's state reaches the race file: Raj keeps only his 10K time, and Sue
  // keeps her typed 5K time and the 10K "DNF" mark. Neither of them gets a combined time.
  w.Button1Click(nullptr);
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_EQ(QueryRows(Path("spring.db"), "SELECT col_8, col_9, col_10 FROM runners WHERE idx IN (4, 5) ORDER BY idx"),
            (std::vector<std::vector<AnsiString>>{{"", "50:00", ""}, {"21:00", "DNF", ""}}));
}

// Without a race, the report stops at the message, the first page stays active, and nothing is
// written past the 12 columns the empty grid has.
TEST_F(GenerateReportTest, WithNoRaceOpenAsksForOneAndChangesNothing) {
  TForm1& w = Open();
  Generate();
  EXPECT_EQ(Messages, std::vector<AnsiString>{"Use NEW RACE or OPEN RACE before entering data!"});
  EXPECT_EQ(w.PageControl1->GetActivePage(), w.TabSheet1);
  EXPECT_EQ(w.Tabrix1->GetColCount(), 12);
  EXPECT_EQ(w.Tabrix1->ReadCell(11, 1), nullptr) << "no report column was written";
}

// The two male rows used are index 0 and index 15, so matching has to look through the division
// rows far down the page, not only the first ones.
TEST_F(GenerateReportTest, AgeGroupsNeedAMatchingDivisionOfTheRunnersSex) {
  TForm1& w = Race();
  Division(w.MaleDivisions[0], "30", "39", "30-39");
  Division(w.MaleDivisions[15], "35", "44", "35-44");
  Division(w.FemaleDivisions[3], "0", "99", "Open");
  Runner(1, {"A", "M", "37", "", "1", "", "OLD", "20:00"});
  Runner(2, {"B", "m", "37", "", "2", "", "", "20:00"});
  Runner(3, {"C", "M", "70", "", "3", "", "OLD", "20:00"});
  Runner(4, {"D", "F", "", "", "4", "", "OLD", "20:00"});
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_EQ(Cell(7, 1), "M/35-44") << "the last matching row on the page wins";
  // "m" is not "M", and the label keeps the sex exactly as it was typed.
  EXPECT_EQ(Cell(7, 2), "m/Open") << "any sex but \"M\" takes the female divisions";
  EXPECT_EQ(Cell(7, 3), "OLD") << "no matching division keeps the earlier text";
  EXPECT_EQ(Cell(7, 4), "OLD") << "no age keeps the earlier text";
}

// Each case starts from a fresh copy of the template and edits it through SQL before opening it,
// so the header comes from the race file itself.
TEST_F(GenerateReportTest, EveryPageDeclaresUtf8WhateverHeaderTheRaceFileHolds) {
  const AnsiString meta = "<meta charset=\"utf-8\">";
  struct TCase {
    const char* What;
    const char* Header;  // null: the template's own
    AnsiString PageStart;
  };
  const TCase cases[] = {
      {"the template's header declares it in its head", nullptr,
       Lines({"<html>", "<head>", meta, "<title>Kestrava Race Results</title>"})},
      {"an older header gets it right after its head tag", "<HTML>\r\n<Head >\r\n<title>Old</title>\r\n</HEAD>\r\n",
       Lines({"<HTML>", "<Head >" + meta, "<title>Old</title>", "</HEAD>"})},
      {"a header without head gets it first", "<h2>Club</h2>", Lines({meta, "<h2>Club</h2>"})},
      {"an empty header", "", Lines({meta})},
      {"a header declaring a charset its own way is kept",
       "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>",
       Lines({"<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>"})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const AnsiString file = Path("spring.db");
    std::filesystem::remove(file);
    std::filesystem::copy_file(KP_RACE_TEMPLATE, file);
    // The header is pasted into the SQL between single quotes, so no case header may contain an
    // apostrophe.
    if (c.Header != nullptr) ExecSql(file, "UPDATE html SET value='" + AnsiString(c.Header) + "' WHERE name='header'");
    ExecSql(file,
            "UPDATE raceinfo SET race_title='Fun Run';"
            "UPDATE runners SET col_1='José Núñez', col_5='7', col_6='8', col_8='20:00', col_9='40:00' WHERE idx=1");
    DialogAnswer = file;
    // With DialogAnswer set, Open Race loads the edited copy instead of asking.
    Open().Button5Click(nullptr);
    Generate();
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    for (const char* suffix : {"-15k_results.html", "-10k_results.html", "-5k_results.html", "-index.html"}) {
      const AnsiString page = Page(suffix);
      // Only the start of each page is compared, up to the length of the expected start.
      EXPECT_EQ(page.substr(0, c.PageStart.size()), c.PageStart) << suffix;
      if (AnsiString(suffix) != "-index.html") {
        // Non-ASCII names must reach the three results pages unchanged; the index page is not
        // searched for the name.
        EXPECT_NE(page.find("José Núñez"), AnsiString::npos) << suffix;
      }
    }
  }
}

// GridShown records every runner cell with its value type, together with the sort settings, so a
// failed report can be shown to have left no trace.
class ReportFailureTest : public ReportTest {
 protected:
  // Every cell of the runner rows as the organiser sees it, its kind of value, and the sort
  // settings.
  std::vector<AnsiString> GridShown() {
    const TTabrix& grid = *Window->Tabrix1;
    std::vector<AnsiString> shown{"sorted on " + std::to_string(grid.GetSortColumn()) +
                                  (grid.GetSortDescending() ? " descending" : " ascending")};
    // Counting starts at 1, so row 0 and column 0 are skipped; because the sort settings come
    // first in the list, a changed sort also counts as a change.
    for (int row = 1; row < grid.GetRowCount(); ++row) {
      for (int col = 1; col < grid.GetColCount(); ++col) {
        const TTabrixCell* cell = grid.ReadCell(col, row);
        // An unwritten cell is recorded as an empty Variant, the same as a written cell holding
        // one.
        const Variant value = cell != nullptr ? cell->GetValue() : Variant();
        shown.push_back("row " + std::to_string(row) + " column " + std::to_string(col) + ": " + VarToStr(value) +
                        " (type " + std::to_string(VarType(value)) + ")");
      }
    }
    return shown;
  }
  // The first few cells that differ from Before; "" when none does.
  AnsiString GridChanges(const std::vector<AnsiString>& Before) {
    const std::vector<AnsiString> now = GridShown();
    // A different count means rows or columns were added or removed, which the item-by-item
    // comparison could not report.
    if (now.size() != Before.size()) return "the grid changed its shape";
    AnsiString changes;
    int shown = 0;
    // At most five differences are listed, which keeps a failure message readable.
    for (size_t i = 0; i < now.size() && shown < 5; ++i) {
      if (now[i] == Before[i]) continue;
      changes += Before[i] + " became " + now[i] + "\n";
      ++shown;
    }
    return changes;
  }
};

// Row 2's "21:00.5" splits at the colon into 21 and "00.5", and "00.5" is no integer. The message
// names the row, the runner and the column, and quotes only the failing part.
TEST_F(ReportFailureTest, BadTimeStopsTheReportNamingTheRunnerAndTheColumn) {
  Race();
  Runner(1, {"A", "M", "30", "", "1", "11", "", "20:00", "40:00"});
  Runner(2, {"B", "M", "30", "", "2", "", "", "21:00.5"});
  Runner(3, {"C", "M", "30", "", "3", "", "", "22:00"});
  Generate();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Row 2, \"B\", 5K TIME: '00.5' is not a valid integer value");
  EXPECT_FALSE(PageExists("-15k_results.html"));
  EXPECT_FALSE(PageExists("-10k_results.html"));
  EXPECT_FALSE(PageExists("-5k_results.html"));
  EXPECT_FALSE(PageExists("-index.html"));
  // Nothing the stopped run computed before the failing row stays.
  EXPECT_EQ(Cell(11, 1), "");
  EXPECT_EQ(Cell(10, 1), "");
  EXPECT_EQ(Cell(14, 1), "");
  // An update count back at 0 shows that the grid's paint suspension was released on the failing
  // path as well.
  EXPECT_EQ(Window->Tabrix1->GetUpdateCount(), 0) << "the grid repaints again";
  EXPECT_TRUE(Window->Tabrix1->GetSpreadsheetEnabled()) << "formulas work again";
}

// A trailing colon ("22:"), no colon at all ("65") and a leading colon (":40:00") each leave an
// empty part. The third runner has no name, and the message quotes it as "".
TEST_F(ReportFailureTest, EmptyTimePartsNameTheRunnerOfEachRace) {
  struct TCase {
    std::initializer_list<const char*> Runner;
    const char* Message;
  };
  const TCase cases[] = {
      {{"Kim Lee", "F", "", "", "5", "", "", "22:"}, "Row 3, \"Kim Lee\", 5K TIME: '' is not a valid integer value"},
      {{"Kim Lee", "F", "", "", "5", "", "", "65"}, "Row 3, \"Kim Lee\", 5K TIME: '' is not a valid integer value"},
      {{"", "F", "", "", "", "6", "", "", ":40:00"}, "Row 3, \"\", 10K TIME: '' is not a valid integer value"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    Race();
    Runner(1, {"Ann", "F", "", "", "1", "", "", "20:00"});
    // Row 2 stays empty, so the failing runner sits on row 3.
    Runner(3, c.Runner);
    Messages.clear();
    Generate();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], c.Message);
  }
}

// Messages count division rows from 1, so MaleDivisions[4] is reported as "Male row 5".
TEST_F(ReportFailureTest, BadAgesNameTheRunnerAndBadDivisionsNameTheirRowOnTheDivisionsPage) {
  struct TCase {
    const char* Age;
    const char* DivisionEnd;
    const char* Message;
  };
  const TCase cases[] = {
      {"3O", "39", "Row 1, \"A\", AGE: '3O' is not a valid integer value"},
      {"35.5", "39", "Row 1, \"A\", AGE: '35.5' is not a valid integer value"},
      {"35", "", "Divisions, Male row 5, \"30s\", End Age: '' is not a valid integer value"},
      {"35", "forty", "Divisions, Male row 5, \"30s\", End Age: 'forty' is not a valid integer value"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    TForm1& w = Race();
    Division(w.MaleDivisions[4], "30", c.DivisionEnd, "30s");
    Runner(1, {"A", "M", c.Age, "", "1", "", "", "20:00"});
    Messages.clear();
    Generate();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], c.Message);
    EXPECT_EQ(Cell(11, 1), "") << "the times computed before the age groups are undone";
    EXPECT_FALSE(PageExists("-5k_results.html"));
  }
}

// A division's ages are read only when a runner of its sex has an age: a male runner and a female
// runner with no age leave the broken female row unread.
TEST_F(ReportFailureTest, AnUnreadableDivisionStopsOnlyAReportWithAnAgedRunnerOfItsSex) {
  TForm1& w = Race();
  Division(w.FemaleDivisions[2], "30", "forty", "30s");
  Runner(1, {"A", "M", "35", "", "1", "", "", "20:00"});
  Runner(2, {"B", "F", "", "", "2", "", "", "21:00"});
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_TRUE(PageExists("-5k_results.html"));
  // Once B has an age, the female rows are read; Begin Age "30" is valid, so the failure is on End
  // Age.
  SetCell(3, 2, "35");
  Generate();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Divisions, Female row 3, \"30s\", End Age: 'forty' is not a valid integer value");
  // Now only Begin Age is bad, and the message names that field.
  Division(w.FemaleDivisions[2], "3O", "39", "30s");
  Messages.clear();
  Generate();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Divisions, Female row 3, \"30s\", Begin Age: '3O' is not a valid integer value");
}

// Each case runs a good report, sorts by name Z to A, then spoils one input. The failing report
// must then leave every cell, value type and sort setting as they were before its click.
TEST_F(ReportFailureTest, AStoppedReportLeavesTheGridAsItWasBeforeTheClick) {
  struct TCase {
    const char* What;
    std::function<void()> Spoil;
    const char* Failure;
  };
  // A directory standing where a page goes makes that page unwritable; remove_all takes it away at
  // the end of the case.
  const auto unwritable = [this](const char* Suffix) {
    std::filesystem::remove(Path("spring.db") + Suffix);
    std::filesystem::create_directory(Path("spring.db") + Suffix);
  };
  const TCase cases[] = {
      {"a bad 5K time", [this] { SetCell(8, 2, "25:0O"); }, "Row 2, \"Cy\", 5K TIME"},
      {"a bad 10K time", [this] { SetCell(9, 4, "abc"); }, "Row 4, \"Ann\", 10K TIME"},
      {"a bad age", [this] { SetCell(3, 2, "3O"); }, "Row 2, \"Cy\", AGE"},
      // The pages are written after the grid was sorted for them.
      {"an unwritable 10K page", [&] { unwritable("-10k_results.html"); }, "-10k_results.html"},
      {"an unwritable index page", [&] { unwritable("-index.html"); }, "-index.html"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TForm1& w = Race();
    Division(w.MaleDivisions[0], "30", "39", "30-39");
    Division(w.FemaleDivisions[0], "20", "39", "20-39");
    Runner(1, {"Ann", "F", "25", "", "101", "201", "", "22:10", "45:00"});
    // Bob has bibs but no times, so the first report gives him "DNF" in the 5K, 10K and combined
    // columns.
    Runner(2, {"Bob", "M", "37", "", "102", "202"});
    Runner(3, {"Cy", "M", "33", "", "103", "203", "", "21:00", "44:00"});
    Runner(4, {"Dee", "F", "", "", "104", "", "", "20:30"});
    // An earlier report left its marks and sort keys; then the organiser sorted by name, Z to A.
    Generate();
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    TTabrix& grid = *w.Tabrix1;
    // Sorted Z to A, the rows become Dee, Cy, Bob, Ann, which is why the spoiled cells lie in rows
    // 2 (Cy) and 4 (Ann).
    grid.SetSortColumn(1);
    grid.SetSortDescending(true);
    grid.Sort();
    c.Spoil();
    const std::vector<AnsiString> before = GridShown();

    Generate();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(c.Failure), AnsiString::npos) << Messages[0];
    EXPECT_EQ(GridChanges(before), "");
    EXPECT_EQ(Cell(1, 1), "Dee") << "the rows keep the organiser's order";
    EXPECT_EQ(grid.GetUpdateCount(), 0);

    // What the grid shows is what the next save keeps: no placeholder time reaches the race file.
    Messages.clear();
    w.Button1Click(nullptr);
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    // These are the two placeholder times the race file must never hold; 05:05:05 is the 18305
    // seconds used as the key for a missing 5K time.
    EXPECT_EQ(QueryText(Path("spring.db"), "SELECT count(*) FROM runners WHERE col_8='05:05:05' OR col_9='10:10:10'"),
              "0");
    EXPECT_EQ(QueryText(Path("spring.db"), "SELECT col_8 || '|' || col_9 || '|' || col_10 FROM runners WHERE idx=3"),
              "DNF|DNF|DNF")
        << "Bob, third from Z to A, keeps the marks of the earlier report";
    // remove_all is needed because a spoiled page is a directory, and the next case reopens the
    // same race file.
    for (const char* page : {"-10k_results.html", "-index.html"}) std::filesystem::remove_all(Path("spring.db") + page);
    Messages.clear();
  }
}

// Filling the same 40 runners twice with different club texts gives two distinct sets of pages, so
// a page restored from the old set can be told apart from one partly written from the new set.
TEST_F(ReportFailureTest, APageThatCannotBeWrittenWholeLeavesEveryOldPage) {
  const std::vector<AnsiString> suffixes = {"-15k_results.html", "-10k_results.html", "-5k_results.html",
                                            "-index.html"};
  const auto pages = [&] {
    std::map<AnsiString, AnsiString> texts;
    for (const AnsiString& suffix : suffixes) texts[suffix] = Page(suffix);
    return texts;
  };
  TForm1& w = Race();
  Division(w.MaleDivisions[0], "20", "59", "20-59");
  Division(w.FemaleDivisions[0], "20", "59", "20-59");
  const auto enterRunners = [&](const char* Club) {
    for (int row = 1; row <= 40; ++row) {
      const AnsiString n = std::to_string(row);
      Runner(row, {("Runner " + n).c_str(), row % 2 == 0 ? "M" : "F", (std::to_string(20 + row)).c_str(), Club,
                   ("1" + n).c_str(), ("2" + n).c_str(), "", ("2" + std::to_string(row % 10) + ":00").c_str(),
                   ("4" + std::to_string(row % 10) + ":00").c_str()});
    }
  };
  enterRunners("Old Club");
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  const std::map<AnsiString, AnsiString> before = pages();
  enterRunners("New Club");
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  const std::map<AnsiString, AnsiString> after = pages();
  // The index must be larger than every results page; a limit equal to the largest results page
  // then lets those pages through and stops only the index.
  const size_t largestResults =
      std::max({after.at(suffixes[0]).size(), after.at(suffixes[1]).size(), after.at(suffixes[2]).size()});
  ASSERT_LT(largestResults, after.at("-index.html").size());

  struct TCase {
    const char* What;
    rlim_t Room;
    const char* Failing;
  };
  // With room one byte below the new 15K page, that first page cannot be written.
  const TCase cases[] = {
      {"the first page, the 15K", after.at(suffixes[0]).size() - 1, "-15k_results.html"},
      {"the last page, the index, after the results pages fitted", largestResults, "-index.html"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case starts from the old pages, so a comparison with before shows exactly what the
    // failed run touched.
    for (const AnsiString& suffix : suffixes) WriteFile(Path("spring.db") + suffix, before.at(suffix));
    const std::vector<AnsiString> grid = GridShown();
    Messages.clear();
    {
      // The limit lasts only until the closing brace, so the restoring writes and the later reads
      // are not affected by it.
      const TFileSizeLimit fullDisk(c.Room);
      Generate();
    }
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Cannot write file \"" + Path("spring.db") + c.Failing + "\". File too large");
    for (const AnsiString& suffix : suffixes) {
      EXPECT_TRUE(Page(suffix) == before.at(suffix)) << suffix << " holds " << Page(suffix).size() << " bytes";
    }
    // A dot-named file left in the folder would be a page written beside the real one and never
    // removed.
    for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
      EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
    }
    EXPECT_EQ(GridChanges(grid), "");
    EXPECT_EQ(w.Tabrix1->GetUpdateCount(), 0) << "the grid repaints again";
    EXPECT_TRUE(w.Tabrix1->GetSpreadsheetEnabled()) << "formulas work again";
  }
  Messages.clear();
  // Without the limit, the same input writes the new pages, which shows that the earlier failures
  // came from the size alone.
  Generate();
  ASSERT_TRUE(Messages.empty()) << Messages[0];
  EXPECT_TRUE(pages() == after) << "with room, the report writes its pages";
}
