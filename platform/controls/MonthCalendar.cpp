/*
 * Keeps the chosen day in FDate and copies it into a QCalendarWidget once one exists. A day the
 * user picks comes back through SetDate. SetDate drops the time, ignores a repeat of the same day,
 * updates the widget with its signals blocked, and runs Click.
 */
#include "platform/controls/MonthCalendar.h"

#include <QCalendarWidget>
#include <QSignalBlocker>
#include <cmath>

#include "platform/controls/Application.h"
#include "platform/controls/DefaultSizes.h"
#include "platform/controls/QtDate.h"

// The calendar starts on today's date.
TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TStandardControl(AOwner), FDate(Date()) {
  // A month shows whole or not at all.
  GetConstraints()->SetMinWidth(kDefaultMonthCalendarSize.cx);
  GetConstraints()->SetMinHeight(kDefaultMonthCalendarSize.cy);
  SetBounds(0, 0, kDefaultMonthCalendarSize.cx, kDefaultMonthCalendarSize.cy);
  SetTabStop(true);
  FTextArea = true;
  FClickEvents = false;
}

QWidget* TMonthCalendar::CreateStandardWidget() {
  auto* calendar = MakeOwned<QCalendarWidget>();
  calendar->setSelectedDate(ToQDate(FDate));
  QObject::connect(calendar, &QCalendarWidget::selectionChanged, calendar,
                   [this, calendar] { RunGuarded([&] { SetDate(FromQDate(calendar->selectedDate())); }); });
  return calendar;
}

void TMonthCalendar::SetDate(TDateTime Value) {
  // 45000.75 becomes 45000, midnight of that day.
  Value = std::trunc(Value);
  // Choosing the day already chosen runs no Click.
  if (Value == FDate) return;
  FDate = Value;
  if (auto* calendar = WidgetIfAllocated<QCalendarWidget>()) {
    // Without the blocker, selectionChanged would call SetDate again.
    const QSignalBlocker quiet(calendar);
    calendar->setSelectedDate(ToQDate(Value));
  }
  Click();
}
