#pragma once
// A month's calendar in which one day is chosen (Date, a whole day). It is never made smaller
// than a whole month needs. Choosing a day, by the user or by code, runs OnClick.
#include "platform/controls/StandardControl.h"
#include "platform/system/DateTime.h"

class TMonthCalendar : public TStandardControl {
 public:
  explicit TMonthCalendar(TComponent* AOwner);
  AnsiString ClassName() const override { return "TMonthCalendar"; }
  TDateTime GetDate() const { return FDate; }
  // The time of day is dropped.
  void SetDate(TDateTime Value);

 protected:
  QWidget* CreateStandardWidget() override;

 private:
  TDateTime FDate;
};
