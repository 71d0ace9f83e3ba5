// "Store": finish times recorded by bib into the entry table.
#include "RaceWindowFixture.h"

class StoreTest : public RaceWindowTest {
 protected:
  // Answers the file dialog with race.db, opens the window on it and presses Button4, leaving the
  // window ready for Store calls.
  TForm1& Race() {
    DialogAnswer = Path("race.db");
    TForm1& w = Open();
    w.Button4Click(nullptr);
    return w;
  }
  // Enters the bib in Edit1 and the time in Edit2, then presses Button2, the same steps an
  // organiser takes.
  void Store(const AnsiString& Bib, const AnsiString& Time) {
    Window->Edit1->SetText(Bib);
    Window->Edit2->SetText(Time);
    Window->Button2Click(nullptr);
  }
};

TEST_F(StoreTest, TimeGoesToEveryRowWearingTheBibAndTheFieldsEmpty) {
  TForm1& w = Race();
  // Bib 12 goes into column 5 in rows 2, 7 and 505, and into column 6 in row 3; the times are
  // expected in column 8 and column 9 respectively.
  SetCell(5, 2, "12");
  SetCell(5, 7, "12");
  SetCell(5, 505, "12");
  SetCell(6, 3, "12");
  Store("12", "22:10");
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Cell(8, 2), "22:10");
  EXPECT_EQ(Cell(8, 7), "22:10");
  EXPECT_EQ(Cell(8, 505), "22:10") << "every runner row is searched";
  EXPECT_EQ(Cell(9, 3), "") << "the 10K column is not the 5K's";
  EXPECT_EQ(w.Edit1->GetText(), "");
  EXPECT_EQ(w.Edit2->GetText(), "");

  // With CheckBox1 ticked, the bib is looked up in column 6 and the time goes to column 9, while
  // column 8 keeps its earlier time.
  w.CheckBox1->SetChecked(true);
  Store("12", "45:00");
  EXPECT_EQ(Cell(9, 3), "45:00");
  EXPECT_EQ(Cell(8, 2), "22:10");
}

TEST_F(StoreTest, BibsCompareAsExactText) {
  TForm1& w = Race();
  SetCell(5, 1, "012");
  SetCell(5, 2, "12 ");
  SetCell(6, 4, "77");
  // "12" does not match "012" or "12 ", so neither zeros nor blanks are stripped; "77" is only in
  // column 6, which is not searched while CheckBox1 is clear.
  for (const char* typed : {"12", "012 ", "77"}) {
    Messages.clear();
    Store(typed, "20:00");
    ASSERT_EQ(Messages.size(), 1u) << typed;
    EXPECT_EQ(Messages[0], "The Race Number Was Not Found!");
    EXPECT_EQ(w.Edit1->GetText(), typed) << "the fields keep their text";
    EXPECT_EQ(w.Edit2->GetText(), "20:00");
  }
  EXPECT_EQ(Cell(8, 1), "");
  EXPECT_EQ(Cell(8, 2), "");
}

TEST_F(StoreTest, EmptyRaceNumberIsNotFoundInsteadOfMatchingEveryEmptyBib) {
  Race();
  Store("", "30:00");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "The Race Number Was Not Found!");
  for (int row : {1, 250, 501}) EXPECT_EQ(Cell(8, row), "") << row;
}

TEST_F(StoreTest, EmptyTimeEmptiesTheCellAndEnterInTimeStores) {
  TForm1& w = Race();
  SetCell(5, 9, "9");
  SetCell(8, 9, "19:59");
  w.Edit1->SetText("9");
  w.Edit2->SetText("");
  char16_t other = u'5';
  w.Edit2KeyPress(w.Edit2, other);
  EXPECT_EQ(Cell(8, 9), "19:59") << "only Enter stores";
  char16_t enter = u'\r';
  w.Edit2KeyPress(w.Edit2, enter);
  // An empty time leaves an empty Variant in the cell, not an empty string.
  EXPECT_TRUE(VarIsEmpty(w.Tabrix1->GetCells(8, 9)->GetValue()));
  EXPECT_EQ(enter, u'\r') << "the key is passed on";
}

TEST_F(StoreTest, StoredTimesAndTypedBibsStayTextThroughSaveAndOpen) {
  TForm1& w = Race();
  SetCell(5, 4, "0202");
  Store("0202", "1:02:03");
  w.Button1Click(nullptr);
  DialogAnswer.clear();
  Open();
  EXPECT_EQ(Cell(5, 4), "0202");
  EXPECT_EQ(Cell(8, 4), "1:02:03");
  // A leading zero and colons survive the save and reopen only if the values stay strings rather
  // than becoming numbers.
  EXPECT_EQ(VarType(Window->Tabrix1->GetCells(8, 4)->GetValue()) & varTypeMask, varString);
}
