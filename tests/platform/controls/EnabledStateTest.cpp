// A disabled control takes no mouse, keys or focus, and looks disabled, whatever kind it is.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Panel.h"
#include "platform/graphics/Canvas.h"
#include "support/FocusedInput.h"
#include "support/Hover.h"

namespace {

// Paints itself white and counts what reaches it.
class TCountingControl : public TCustomControl {
 public:
  // Tab stop is set so that Tab from First can land on this control once it is enabled.
  explicit TCountingControl(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }
  int MouseDowns = 0;
  int KeyDowns = 0;

 protected:
  void Paint() override {
    GetCanvas()->GetBrush()->SetColor(clWhite);
    GetCanvas()->FillRect(GetClientRect());
  }
  // The handlers only count and never call the base class, so the counts are exactly what reached
  // the control.
  void MouseDown(TMouseButton, TShiftState, int, int) override { ++MouseDowns; }
  void KeyDown(uint16_t&, TShiftState) override { ++KeyDowns; }
};

class EnabledStateTest : public ::testing::Test {
 protected:
  // The three controls are stacked in tab order First, Control, Last, so Tab from First reaches
  // Control when it is enabled and skips to Last when it is not. Every child is parented and
  // placed before the form is shown.
  void SetUp() override {
    Form.SetBounds(0, 0, 300, 200);
    First = MakeOwned<TEdit>(&Form);
    First->SetParent(&Form);
    First->SetBounds(10, 10, 100, 22);
    Control = MakeOwned<TCountingControl>(&Form);
    Control->SetParent(&Form);
    Control->SetBounds(10, 40, 100, 60);
    Last = MakeOwned<TEdit>(&Form);
    Last->SetParent(&Form);
    Last->SetBounds(10, 110, 100, 22);
    ShowActiveForm(Form);
  }

  TForm Form{nullptr};
  TEdit* First = nullptr;
  TCountingControl* Control = nullptr;
  TEdit* Last = nullptr;
};

TEST_F(EnabledStateTest, DisabledControlTakesNoMouseKeysOrFocus) {
  Control->SetEnabled(false);
  // The Qt widget itself must be disabled, and that is what keeps the clicks and keys below from
  // reaching MouseDown and KeyDown.
  QWidget* window = Control->GetHandle();
  EXPECT_FALSE(window->isEnabled());
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  QTest::keyClick(window, Qt::Key_A);
  EXPECT_EQ(Control->MouseDowns, 0);
  EXPECT_EQ(Control->KeyDowns, 0);
  // SetFocus on a disabled control must leave it unfocused rather than take the focus.
  Control->SetFocus();
  EXPECT_FALSE(Control->Focused());
  First->SetFocus();
  KeyToFocus(Qt::Key_Tab);
  EXPECT_TRUE(Last->Focused()) << "Tab passes over the disabled control";

  // Re-enabling the same widget must restore both mouse input and the control's place in the tab
  // order.
  Control->SetEnabled(true);
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  EXPECT_EQ(Control->MouseDowns, 1);
  First->SetFocus();
  KeyToFocus(Qt::Key_Tab);
  EXPECT_TRUE(Control->Focused());
}

TEST_F(EnabledStateTest, DisabledControlLooksDisabled) {
  // (50,30) lies inside the 100x60 client rectangle that Paint fills white, so the enabled control
  // reads pure white there.
  const QColor enabled = Snapshot(Control->GetHandle()).pixelColor(50, 30);
  EXPECT_EQ(enabled, QColor(Qt::white));
  Control->SetEnabled(false);
  const QColor disabled = Snapshot(Control->GetHandle()).pixelColor(50, 30);
  // Only a lower lightness is required, not any particular grey.
  EXPECT_LT(disabled.lightness(), enabled.lightness()) << "the disabled control is greyed";
}

TEST_F(EnabledStateTest, StandardControlAndControlsInsideADisabledParentRefuseInput) {
  Last->SetEnabled(false);
  // A stock edit is checked through its Qt widget: the typed keys must leave its text empty.
  QTest::keyClicks(Last->GetHandle(), "typed");
  EXPECT_EQ(Last->GetText(), "");

  auto* panel = MakeOwned<TPanel>(&Form);
  panel->SetParent(&Form);
  panel->SetBounds(150, 10, 120, 100);
  auto* inner = MakeOwned<TCountingControl>(&Form);
  inner->SetParent(panel);
  inner->SetBounds(10, 10, 50, 50);
  // Only the panel is disabled and the inner control's own Enabled is left untouched, so its
  // refusal of mouse and focus must come from its parent.
  panel->SetEnabled(false);
  QTest::mouseClick(inner->GetHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(inner->MouseDowns, 0);
  EXPECT_FALSE(inner->CanFocus());
}

}  // namespace
