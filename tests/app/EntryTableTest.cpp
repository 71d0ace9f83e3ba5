// The entry table's layout and the heading of its special column.
#include "RaceWindowFixture.h"
#include "SqlQuery.h"
#include "grid/core/lines/TabrixColumn.h"

TEST_F(RaceWindowTest, NewRaceLaysOutFifteenColumnsWithHeadingsGreyAndText) {
  DialogAnswer = Path("new.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  TTabrix* grid = w.Tabrix1;
  EXPECT_TRUE(grid->GetEnabled());
  EXPECT_EQ(grid->GetColCount(), 15);
  EXPECT_EQ(grid->GetRowCount(), 510);
  // The row-number column and the heading row stay in view while the runners scroll.
  EXPECT_EQ(grid->GetFixedCols(), 1);
  EXPECT_EQ(grid->GetFixedRows(), 1);
  const char* headings[] = {"#",       "NAME",      "SEX",     "AGE",      "SPECIAL",      "5K BIB",
                            "10K BIB", "AGE GROUP", "5K TIME", "10K TIME", "COMBINED TIME"};
  for (int col = 0; col <= 10; ++col) EXPECT_EQ(Cell(col, 0), headings[col]) << col;
  for (int col = 11; col <= 14; ++col) EXPECT_TRUE(VarIsEmpty(grid->GetCells(col, 0)->GetValue())) << col;
  for (int col = 1; col <= 6; ++col) EXPECT_NE(grid->GetCols(col)->GetColor(), 0x808080) << col;
  for (int col = 7; col <= 14; ++col) EXPECT_EQ(grid->GetCols(col)->GetColor(), 0x808080) << col;
  for (int col = 1; col <= 10; ++col) EXPECT_EQ(grid->GetCols(col)->GetFormat(), u"@") << col;
  EXPECT_EQ(grid->GetCols(11)->GetFormat(), u"");
  EXPECT_TRUE(grid->GetSpreadsheetEnabled());
  EXPECT_EQ(grid->GetSpreadsheetHeaders(), 1);
  EXPECT_EQ(RaceFileName, Path("new.db"));
  EXPECT_EQ(QueryRows(Path("new.db"), "SELECT 1").size(), 1u) << "the template was copied";
}

TEST_F(RaceWindowTest, SpecialHeadingFollowsTheRaceBeingEntered) {
  DialogAnswer = Path("new.db");
  TForm1& w = Open();
  w.Button4Click(nullptr);
  w.Edit66->SetText("TEAM");
  EXPECT_EQ(Cell(4, 0), "TEAM");
  // Typing the 10K name while the 5K is entered leaves the heading alone ...
  w.Edit67->SetText("TOWN");
  EXPECT_EQ(Cell(4, 0), "TEAM");
  // ... until the 10K box is ticked.
  w.CheckBox1->SetChecked(true);
  EXPECT_EQ(Cell(4, 0), "TOWN");
  w.Edit66->SetText("CLUB");
  EXPECT_EQ(Cell(4, 0), "TOWN");
  w.Edit67->SetText("");
  EXPECT_TRUE(VarIsEmpty(w.Tabrix1->GetCells(4, 0)->GetValue()));
  w.CheckBox1->SetChecked(false);
  EXPECT_EQ(Cell(4, 0), "CLUB");
  // Showing the page refreshes the heading without a message once a race is open.
  w.Edit66->SetText("X");
  w.CheckBox1->SetChecked(true);
  w.TabSheet1Show(w.TabSheet1);
  EXPECT_TRUE(VarIsEmpty(w.Tabrix1->GetCells(4, 0)->GetValue()));
  EXPECT_TRUE(Messages.empty());
}
