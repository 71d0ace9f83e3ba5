// Cell comments as a user meets them: the mouse rests on a commented cell, and after the hint
// pause the comment window opens beside the cell's top-right corner showing the comment's text.
#include <gtest/gtest.h>

#include <QTest>

#include "grid/core/GridInput.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/view/TabrixHintWindow.h"
#include "platform/controls/Application.h"
#include "platform/graphics/QtColor.h"
#include "support/Hover.h"
#include "support/Waiting.h"

namespace {

class TabrixHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Window = ShowActive(Grid, 420, 200);
    Grid.GetCells(2, 2)->SetHint("Bring water");
    Grid.GetCells(3, 2)->SetValue(Variant(AnsiString("no comment")));
  }
  void TearDown() override { App.CancelHint(); }

  // Rests the mouse in the middle of the cell for the whole hint pause.
  void RestOn(int ACol, int ARow) {
    const TPoint p = Inside(Grid, ACol, ARow);
    HoverAt(Window, WindowPoint(Grid, p.X, p.Y).toPoint());
    RunTimersDueWithin(App.GetHintPause() + 150);
  }

  TApplication App;
  TTabrix Grid{nullptr};
  QWidget* Window = nullptr;
};

TEST_F(TabrixHintTest, CommentShowsItsTextBesideTheCell) {
  RestOn(2, 2);
  const std::vector<QWidget*> shown = WaitForHintWindows(1);
  ASSERT_EQ(shown.size(), 1u);
  QWidget* comment = shown[0];
  const TRect cell = Grid.CellRect(2, 2);
  EXPECT_EQ(comment->pos(), Window->mapToGlobal(WindowPoint(Grid, cell.Right, cell.Top - 26).toPoint()));
  EXPECT_EQ(comment->size(), QSize(159, 101)) << "the comment window of the grid's own class";

  // The comment's first line lies inside the box, 15 pixels in, 2 more to the left.
  const QImage image = Snapshot(comment);
  const QRect firstLine(17, 16, 125, 14);
  const int linePixels = firstLine.width() * firstLine.height();
  const int background = CountPixels(image, firstLine, ToQColor(clInfoBk));
  EXPECT_GT(background, linePixels * 3 / 4) << "the text stands on the box's colour, not on a bar";
  EXPECT_GT(CountDarkPixels(image, firstLine), 30) << "and its letters are drawn";
  EXPECT_GT(CountDarkPixels(image, QRect(17, 16, 30, 14)), 10) << "from the left of the line";
  // The frame: the box line at the top and the shadow below it.
  EXPECT_EQ(image.pixelColor(80, 15), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(80, 91), QColor(Qt::black));
}

TEST_F(TabrixHintTest, CommentStaysWhileTheMouseRestsAndGoesWhenItMovesOn) {
  App.SetHintHidePause(200);
  RestOn(2, 2);
  ASSERT_EQ(WaitForHintWindows(1).size(), 1u);
  RunTimersDueWithin(400);
  EXPECT_EQ(ShownHintWindows().size(), 1u) << "a comment does not time out";

  RestOn(3, 2);
  EXPECT_TRUE(ShownHintWindows().empty()) << "a cell without a comment shows none";

  RestOn(2, 2);
  ASSERT_EQ(WaitForHintWindows(1).size(), 1u);
  QTest::keyClick(Window, Qt::Key_Right);
  EXPECT_TRUE(ShownHintWindows().empty()) << "a key hides the comment";

  RestOn(2, 2);
  ASSERT_EQ(WaitForHintWindows(1).size(), 1u);
  LeaveWidget(Window);
  EXPECT_TRUE(ShownHintWindows().empty()) << "leaving the grid hides the comment";
}

TEST_F(TabrixHintTest, PlainCellHintShowsInTheApplicationsWindowBelowThePointer) {
  Grid.SetSpreadsheetOptions(Grid.GetSpreadsheetOptions().Exclude(soExcelStyleComments));
  RestOn(2, 2);
  const std::vector<QWidget*> shown = WaitForHintWindows(1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0]->size(), QSize(159, 101));
  const TPoint p = Inside(Grid, 2, 2);
  EXPECT_GT(shown[0]->y(), Window->mapToGlobal(WindowPoint(Grid, p.X, p.Y).toPoint()).y());
}

}  // namespace
