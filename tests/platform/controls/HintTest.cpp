// Hints over controls: they show once the mouse has rested for the hint pause, with what the
// control answers, and go away when the user moves on, types, or waits.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <thread>

#include "platform/controls/Application.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/HintWindow.h"
#include "platform/graphics/QtColor.h"
#include "support/Hover.h"
#include "support/Waiting.h"

namespace {

// A hint window of a size of its own.
class TBoxHintWindow : public THintWindow {
 public:
  using THintWindow::THintWindow;
  TRect CalcHintRect(int, const AnsiString&, void*) override { return Rect(0, 0, 77, 33); }
};

// A control that chooses its own hint text, place and window, or refuses to show one.
class TAnsweringControl : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  bool Refuse = false;
  TPoint Place;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_HINTSHOW) {
      auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
      info->HintStr = "Answered";
      info->HintPos = Place;
      info->HintColor = clYellow;
      info->HintWindowClass = &NewHintWindow<TBoxHintWindow>;
      Message.Result = Refuse ? 1 : 0;
      return;
    }
    TCustomControl::WndProc(Message);
  }
};

class HintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.SetBounds(100, 100, 300, 200);
    Edit = MakeOwned<TEdit>(&Form);
    Edit->SetParent(&Form);
    Edit->SetBounds(10, 10, 120, 22);
    Edit->SetHint("Race number|The bib the runner wears");
    Edit->SetShowHint(true);
    Plain = MakeOwned<TEdit>(&Form);
    Plain->SetParent(&Form);
    Plain->SetBounds(10, 50, 120, 22);
    Form.Show();
    QApplication::processEvents();
  }
  void TearDown() override { App.CancelHint(); }

  TApplication App;
  TForm Form{nullptr};
  TEdit* Edit = nullptr;
  TEdit* Plain = nullptr;
};

TEST_F(HintTest, ShortHintShowsBelowTheRestingMouseAfterThePause) {
  HoverAt(Edit->GetHandle(), QPoint(20, 8));
  // The mouse rests for half the pause while no event runs, so that on however busy a machine the
  // pause cannot run out before it moves on; a timer never fires early, so the hint comes no
  // sooner than a whole pause after the move (a coarse timer may come a twentieth early).
  std::this_thread::sleep_for(std::chrono::milliseconds(App.GetHintPause() / 2));
  QElapsedTimer sinceMove;
  sinceMove.start();
  HoverAt(Edit->GetHandle(), QPoint(30, 8));
  const std::vector<QWidget*> shown = WaitForHintWindows(1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_GE(sinceMove.elapsed(), App.GetHintPause() * 19 / 20) << "a move starts the pause again";
  const QPoint cursor = Edit->GetHandle()->mapToGlobal(QPoint(30, 8));
  EXPECT_GT(shown[0]->y(), cursor.y()) << "the hint shows below the pointer";
  EXPECT_NEAR(shown[0]->x(), cursor.x(), 1);
  const QImage image = Snapshot(shown[0]);
  const QColor background = ToQColor(clInfoBk);
  const int total = image.width() * image.height();
  const int backgroundPixels = CountPixels(image, image.rect(), background);
  EXPECT_GT(backgroundPixels, total / 2) << "the hint shows in the hint colour";
  EXPECT_GT(total - backgroundPixels, 40) << "and its text is drawn on it";
  // Only the short hint shows: the window is far narrower than the whole text would need.
  EXPECT_LT(image.width(), 150);
}

TEST_F(HintTest, HintGoesOnAKeyOnLeavingAndAfterTheHidePause) {
  HoverAt(Edit->GetHandle(), QPoint(20, 8));
  ASSERT_EQ(WaitForHintWindows(1).size(), 1u);
  QTest::keyClick(Edit->GetHandle(), Qt::Key_A);
  EXPECT_TRUE(ShownHintWindows().empty()) << "a key hides the hint";

  HoverAt(Edit->GetHandle(), QPoint(22, 8));
  ASSERT_EQ(WaitForHintWindows(1).size(), 1u);
  LeaveWidget(Edit->GetHandle());
  EXPECT_TRUE(ShownHintWindows().empty()) << "leaving the control hides the hint";

  App.SetHintHidePause(300);
  HoverAt(Edit->GetHandle(), QPoint(24, 8));
  ASSERT_EQ(WaitForHintWindows(1).size(), 1u);
  EXPECT_TRUE(WaitForHintWindows(0).empty()) << "the hint hides after the hide pause";
  HoverAt(Edit->GetHandle(), QPoint(26, 8));
  RunTimersDueWithin(App.GetHintPause() + 100);
  EXPECT_TRUE(ShownHintWindows().empty()) << "and stays away while the mouse stays on the control";
}

TEST_F(HintTest, ControlWithoutHintOrWithHintsOffShowsNothing) {
  HoverAt(Plain->GetHandle(), QPoint(20, 8));
  RunTimersDueWithin(App.GetHintPause() + 100);
  EXPECT_TRUE(ShownHintWindows().empty());
  App.SetShowHint(false);
  HoverAt(Edit->GetHandle(), QPoint(20, 8));
  RunTimersDueWithin(App.GetHintPause() + 100);
  EXPECT_TRUE(ShownHintWindows().empty());
}

TEST_F(HintTest, ControlAnswersWhatShowsAndWhere) {
  auto* control = MakeOwned<TAnsweringControl>(&Form);
  control->SetParent(&Form);
  control->SetBounds(150, 10, 100, 100);
  control->SetShowHint(true);
  control->Place = TPoint{40, 60};
  HoverAt(control->GetHandle(), QPoint(50, 50));
  std::vector<QWidget*> shown = WaitForHintWindows(1);
  ASSERT_EQ(shown.size(), 1u) << "the control's own text shows though its Hint is empty";
  EXPECT_EQ(shown[0]->geometry(), QRect(40, 60, 77, 33)) << "in the window class and place it chose";
  const QImage image = Snapshot(shown[0]);
  EXPECT_GT(CountPixels(image, image.rect(), QColor(Qt::yellow)), image.width() * image.height() / 2);

  control->Refuse = true;
  App.CancelHint();
  HoverAt(control->GetHandle(), QPoint(52, 50));
  RunTimersDueWithin(App.GetHintPause() + 100);
  EXPECT_TRUE(ShownHintWindows().empty()) << "a control that refuses shows no hint";
}

}  // namespace
