// The entry grid as a user meets it in the shown window: closed to input until a race is open.
#include <QTest>

#include "RaceWindowFixture.h"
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
