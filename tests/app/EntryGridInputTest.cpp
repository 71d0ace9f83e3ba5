// The entry grid as a user meets it in the shown window: closed to input until a race is open.
#include <QTest>
#include <fstream>
#include <iterator>
#include <string>

#include "RaceWindowFixture.h"
#include "platform/controls/Clipboard.h"
#include "support/FocusedInput.h"

namespace {

// A click in the middle of the grid's cell, in the grid's window.
void ClickCell(TTabrix* Grid, int ACol, int ARow) {
  const TRect r = Grid->CellRect(ACol, ARow);
  const TPoint offset = Grid->ClientAreaOffset();
  QTest::mouseClick(Grid->GetHandle(), Qt::LeftButton, Qt::NoModifier,
                    QPoint((r.Left + r.Right) / 2 + offset.X, (r.Top + r.Bottom) / 2 + offset.Y));
  QApplication::processEvents();
}

}  // namespace

TEST_F(RaceWindowTest, EntryGridTakesNoInputUntilARaceIsOpen) {
  DialogAnswer = Path("new.db");
  TForm1& w = Open();
  ShowActiveForm(w);
  TTabrix* grid = w.Tabrix1;
  ClickCell(grid, 1, 2);
  EXPECT_FALSE(grid->Focused()) << "the click leaves the disabled grid without the focus";
  TypeToFocus("typed");
  KeyToFocus(Qt::Key_Tab);
  EXPECT_FALSE(grid->GetEditorMode());
  for (int col = 1; col < grid->GetColCount(); ++col) {
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(Cell(col, row), "") << col << "," << row;
  }

  w.Button4Click(nullptr);
  ASSERT_TRUE(grid->GetEnabled());
  ClickCell(grid, 1, 2);
  EXPECT_TRUE(grid->Focused());
  TypeToFocus("typed");
  KeyToFocus(Qt::Key_Return);
  EXPECT_EQ(Cell(1, 2), "typed") << "with a race open the grid takes the typing";
}

TEST_F(RaceWindowTest, ARunnerListCopiedInASpreadsheetOnLinuxPastesRowByRow) {
  DialogAnswer = Path("new.db");
  TForm1& w = Open();
  ShowActiveForm(w);
  w.Button4Click(nullptr);
  TTabrix* grid = w.Tabrix1;
  ClickCell(grid, 1, 1);
  ASSERT_TRUE(grid->Focused());
  // Five rows of three cells as LibreOffice Calc on Linux leaves them: LF after every row.
  std::ifstream file(std::string(KP_TEST_DATA) + "/clipboard/libreoffice-runners.txt", std::ios::binary);
  Clipboard()->SetAsText(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
  KeyToFocus(Qt::Key_V, Qt::ControlModifier);
  const char* const expected[5][3] = {{"Bib", "Name", "Race"},
                                      {"101", "Ann Lee", "5K"},
                                      {"102", "Kim \"KJ\" Park", "10K"},
                                      {"103", "Tom Jo", ""},
                                      {"104", "Raj", "15K"}};
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 3; ++col)
      EXPECT_EQ(Cell(col + 1, row + 1), expected[row][col]) << col + 1 << "," << row + 1;
  }
  EXPECT_EQ(Cell(4, 1), "");
  EXPECT_EQ(Cell(1, 6), "");
}
