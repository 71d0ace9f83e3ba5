// The controls a user chooses in (combo boxes, list boxes, radio groups, date-time pickers,
// month calendars, track bars): their properties from code, and the user's keys and clicks.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/ComboBoxEx.h"
#include "platform/controls/DateTimePicker.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MaskEdit.h"
#include "platform/controls/MonthCalendar.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/TrackBar.h"
#include "platform/system/DateTime.h"
#include "support/FocusedInput.h"

namespace {

// Fixture giving each test a 400 by 300 form. Controls are made with MakeOwned on that form and
// parented to it, and the form is a member, so every test starts from an empty form.
class ChoiceControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { Form.SetBounds(0, 0, 400, 300); }
  template <class T>
  T* Add(int Height = 0) {
    auto* control = MakeOwned<T>(&Form);
    control->SetParent(&Form);
    if (Height > 0) control->SetBounds(10, 10, 200, Height);
    return control;
  }
  // The form is shown and activated before the focus is set. Pending events are then processed so
  // that the focus has arrived before KeyToFocus sends keys to it.
  void Show(TWinControl* Focus) {
    ShowActiveForm(Form);
    Focus->SetFocus();
    QApplication::processEvents();
  }
  // The comma text gives three items: index 0 "One", 1 "Two", 2 "Three".
  static void SetItems(TStrings* Items) { Items->SetCommaText("One,Two,Three"); }
  TForm Form{nullptr};
};

TEST_F(ChoiceControlsTest, ComboBoxTypesOrChoosesByStyle) {
  auto* combo = Add<TComboBox>();
  SetItems(combo->GetItems());
  int changes = 0;
  // The handler is attached before any change, so the two changes expected below are one from
  // SetText and one from SetItemIndex.
  combo->OnChange = [&](TObject*) { ++changes; };
  combo->SetText("Free text");
  EXPECT_EQ(combo->GetText(), "Free text");
  EXPECT_EQ(combo->GetItemIndex(), -1);
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->GetText(), "Two");
  EXPECT_EQ(changes, 2);
  combo->SetStyle(csDropDownList);
  // The lower-case "three" still chooses index 2, "Three", so the match ignores case.
  combo->SetText("three");
  EXPECT_EQ(combo->GetItemIndex(), 2) << "a drop-down list chooses the item equal to the text";
  combo->SetText("Four");
  EXPECT_EQ(combo->GetText(), "Three") << "a text that is no item changes nothing";
  Show(combo);
  // From index 2, Up moves the choice to index 1.
  KeyToFocus(Qt::Key_Up);
  EXPECT_EQ(combo->GetItemIndex(), 1);
  EXPECT_EQ(combo->GetText(), "Two");
  combo->SetStyle(csDropDown);
  // End puts the caret after "Two", so the typed "s" is appended, giving "Twos".
  KeyToFocus(Qt::Key_End);
  TypeToFocus("s");
  EXPECT_EQ(combo->GetText(), "Twos");
  EXPECT_EQ(static_cast<QComboBox*>(combo->GetHandle())->currentText(), "Twos");
}

TEST_F(ChoiceControlsTest, ListBoxChoosesByKeyAndByClick) {
  auto* list = Add<TListBox>(90);
  SetItems(list->GetItems());
  int clicks = 0;
  list->OnClick = [&](TObject*) { ++clicks; };
  list->SetItemIndex(0);
  // Index 7 lies beyond the three items, so it clears the choice that index 0 made.
  list->SetItemIndex(7);
  EXPECT_EQ(list->GetItemIndex(), -1) << "an index outside the items chooses none";
  list->SetItemIndex(0);
  Show(list);
  KeyToFocus(Qt::Key_Down);
  EXPECT_EQ(list->GetItemIndex(), 1);
  auto* widget = static_cast<QListWidget*>(list->GetHandle());
  // The click lands at the centre of item 2's rectangle in the viewport, where a real click on
  // that row would go.
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier,
                    widget->visualItemRect(widget->item(2)).center());
  EXPECT_EQ(list->GetItemIndex(), 2);
  // Five matches the five choices made: the three SetItemIndex calls (the out-of-range one
  // included), the Down key and the mouse click.
  EXPECT_EQ(clicks, 5);
  list->GetItems()->Delete(2);
  EXPECT_EQ(list->GetItemIndex(), -1) << "the chosen item is gone";
  EXPECT_EQ(widget->count(), 2);
}

TEST_F(ChoiceControlsTest, RadioGroupShowsOneButtonPerItemAndTheArrowsMoveTheChoice) {
  auto* group = Add<TRadioGroup>(120);
  group->SetCaption("Size");
  SetItems(group->GetItems());
  group->SetItemIndex(1);
  Show(group);
  // The test relies on the buttons being found in item order, so buttons[1] belongs to item 1.
  const QList<QRadioButton*> buttons = group->GetHandle()->findChildren<QRadioButton*>();
  ASSERT_EQ(buttons.size(), 3);
  EXPECT_TRUE(buttons[1]->isChecked());
  // The group itself holds the focus, not one of its buttons.
  EXPECT_TRUE(group->Focused());
  KeyToFocus(Qt::Key_Down);
  EXPECT_EQ(group->GetItemIndex(), 2);
  EXPECT_TRUE(buttons[2]->isChecked());
  KeyToFocus(Qt::Key_Down);
  EXPECT_EQ(group->GetItemIndex(), 0) << "the choice goes round";
  // x = 6 at half the button's height hits the indicator at the button's left edge.
  QTest::mouseClick(buttons[1], Qt::LeftButton, Qt::NoModifier, QPoint(6, buttons[1]->height() / 2));
  EXPECT_EQ(group->GetItemIndex(), 1);
  group->SetItemIndex(-1);
  for (QRadioButton* button : buttons) EXPECT_FALSE(button->isChecked());
  // Adding an item rebuilds the buttons, so the handle now has a fourth one.
  group->GetItems()->Add("Four");
  EXPECT_EQ(group->GetHandle()->findChildren<QRadioButton*>().size(), 4);
}

TEST_F(ChoiceControlsTest, DateTimePickerShowsItsKindAndStepsWithTheArrows) {
  auto* picker = Add<TDateTimePicker>();
  // The whole part 2026-03-14 is the date, and the fraction 0.75 is the time of day, 18:00.
  picker->SetDateTime(EncodeDate(2026, 3, 14) + 0.75);
  EXPECT_EQ(picker->GetText(), "3/14/2026");
  EXPECT_DOUBLE_EQ(picker->GetDate(), EncodeDate(2026, 3, 14));
  EXPECT_DOUBLE_EQ(picker->GetTime(), 0.75);
  Show(picker);
  // Up steps 3/14 to 4/14 and leaves the fraction 0.75 untouched.
  KeyToFocus(Qt::Key_Up);
  EXPECT_EQ(picker->GetText(), "4/14/2026") << "Up steps the month, the first part";
  EXPECT_DOUBLE_EQ(picker->GetTime(), 0.75) << "the time of day stays";
  // The 0.75 fraction is shown as 6:00:00 PM, and the Qt spin box shows the same text.
  picker->SetKind(dtkTime);
  EXPECT_EQ(picker->GetText(), "6:00:00 PM");
  EXPECT_EQ(static_cast<QAbstractSpinBox*>(picker->GetHandle())->text(), "6:00:00 PM");
  // Only the fraction 0.5 (noon) is taken. The date 1999-01-01 in the value is ignored, so the
  // date stays 2026-04-14.
  picker->SetTime(EncodeDate(1999, 1, 1) + 0.5);
  EXPECT_DOUBLE_EQ(picker->GetDate(), EncodeDate(2026, 4, 14));
  EXPECT_EQ(picker->GetText(), "12:00:00 PM");
}

TEST_F(ChoiceControlsTest, MonthCalendarChoosesADayByKey) {
  auto* calendar = Add<TMonthCalendar>(160);
  // The fraction 0.5 is dropped, and the calendar keeps 2026-03-14 as a whole day.
  calendar->SetDate(EncodeDate(2026, 3, 14) + 0.5);
  EXPECT_DOUBLE_EQ(calendar->GetDate(), EncodeDate(2026, 3, 14)) << "a whole day";
  Show(calendar);
  // Right adds one day (14 to 15), and Down below adds a week (15 to 22).
  KeyToFocus(Qt::Key_Right);
  EXPECT_DOUBLE_EQ(calendar->GetDate(), EncodeDate(2026, 3, 15));
  KeyToFocus(Qt::Key_Down);
  EXPECT_DOUBLE_EQ(calendar->GetDate(), EncodeDate(2026, 3, 22));
  EXPECT_EQ(static_cast<QCalendarWidget*>(calendar->GetHandle())->selectedDate(), QDate(2026, 3, 22));
}

TEST_F(ChoiceControlsTest, TrackBarKeepsItsPositionInRangeAndMovesByKey) {
  auto* bar = Add<TTrackBar>();
  int changes = 0;
  bar->OnChange = [&](TObject*) { ++changes; };
  bar->SetPosition(12);
  // The position is held to the range, whose top is 10 at this point, so 12 becomes 10.
  EXPECT_EQ(bar->GetPosition(), 10);
  bar->SetMax(5);
  // Lowering Max to 5 pulls the position of 10 down to 5. Raising Min to 2 leaves 5 alone.
  EXPECT_EQ(bar->GetPosition(), 5);
  bar->SetMin(2);
  bar->SetPosition(3);
  Show(bar);
  KeyToFocus(Qt::Key_Right);
  EXPECT_EQ(bar->GetPosition(), 4);
  // Whatever the page size, a page back from 4 is held at Min, which is 2.
  KeyToFocus(Qt::Key_PageDown);
  EXPECT_EQ(bar->GetPosition(), 2) << "a page back, kept at Min";
  // The five changes are 12 to 10, 10 to 5, 5 to 3, 3 to 4 and 4 to 2. SetMin(2) leaves the
  // position at 5, so it adds none.
  EXPECT_EQ(changes, 5);
}

// Every kind takes the focus, Tab and its enabled state from the base classes.
struct TKind {
  // The name is added to every failure message, so a failure names the kind.
  const char* Name;
  // Make builds a fresh control with no owner on each pass of the loop.
  std::function<std::unique_ptr<TWinControl>()> Make;
};

TEST_F(ChoiceControlsTest, TabEntersAndLeavesEveryKindAndPassesOverADisabledOne) {
  const std::vector<TKind> kinds = {
      {"combo box", [] { return std::make_unique<TComboBox>(nullptr); }},
      {"extended combo box", [] { return std::make_unique<TComboBoxEx>(nullptr); }},
      {"list box", [] { return std::make_unique<TListBox>(nullptr); }},
      {"radio group", [] { return std::make_unique<TRadioGroup>(nullptr); }},
      {"date-time picker", [] { return std::make_unique<TDateTimePicker>(nullptr); }},
      {"month calendar", [] { return std::make_unique<TMonthCalendar>(nullptr); }},
      {"track bar", [] { return std::make_unique<TTrackBar>(nullptr); }},
      {"masked edit", [] { return std::make_unique<TMaskEdit>(nullptr); }},
  };
  // The test expects Tab to go from first to the control and then to last, the order in which they
  // join the form.
  auto* first = Add<TEdit>(22);
  ShowActiveForm(Form);
  for (const TKind& kind : kinds) {
    // Both the control and last are unique_ptrs that are destroyed at the end of each pass, so the
    // next kind again meets first alone.
    const std::unique_ptr<TWinControl> control = kind.Make();
    control->SetParent(&Form);
    // The kind's own height is kept; only the place and width are set.
    control->SetBounds(10, 40, 200, control->GetHeight());
    const auto last = std::make_unique<TEdit>(nullptr);
    last->SetParent(&Form);
    last->SetBounds(10, 250, 100, 22);
    std::vector<AnsiString> heard;
    control->OnEnter = [&](TObject*) { heard.emplace_back("enter"); };
    control->OnExit = [&](TObject*) { heard.emplace_back("exit"); };
    first->SetFocus();
    KeyToFocus(Qt::Key_Tab);
    EXPECT_TRUE(control->Focused()) << kind.Name;
    KeyToFocus(Qt::Key_Tab);
    EXPECT_TRUE(last->Focused()) << kind.Name;
    EXPECT_EQ(heard, (std::vector<AnsiString>{"enter", "exit"})) << kind.Name;
    // Disabling must also disable the Qt widget, and Tab from first must then skip straight to
    // last.
    control->SetEnabled(false);
    EXPECT_FALSE(control->GetHandle()->isEnabled()) << kind.Name;
    first->SetFocus();
    KeyToFocus(Qt::Key_Tab);
    EXPECT_TRUE(last->Focused()) << kind.Name << ": Tab passes over the disabled control";
  }
}

}  // namespace
