#pragma once
// A box that shows a date (Kind dtkDate, in the short date format) or a time of day (dtkTime, in
// the long time format); the arrows step the part under the caret and the digits type it. Its
// window text is what it shows, which only Date and Time set. Every change, by the user or by
// code, runs OnChange.
#include "platform/controls/StandardControl.h"
#include "platform/system/DateTime.h"

class QDateTimeEdit;

enum TDateTimeKind { dtkDate, dtkTime };

class TDateTimePicker : public TStandardControl {
 public:
  explicit TDateTimePicker(TComponent* AOwner);
  AnsiString ClassName() const override { return "TDateTimePicker"; }

  TDateTimeKind GetKind() const { return FKind; }
  void SetKind(TDateTimeKind Value);
  TDateTime GetDateTime() const { return FDateTime; }
  void SetDateTime(TDateTime Value);
  // The date part; setting it keeps the time of day.
  TDateTime GetDate() const;
  void SetDate(TDateTime Value);
  // The time of day; setting it keeps the date.
  TDateTime GetTime() const;
  void SetTime(TDateTime Value);
  // What the box shows.
  AnsiString GetText() const;

  TNotifyEvent OnChange;

 protected:
  QWidget* CreateStandardWidget() override;
  void DefaultHandler(TMessage& Message) override;

 private:
  void ShowState();
  void ShowStateIn(QDateTimeEdit& Edit);
  TDateTimeKind FKind = dtkDate;
  TDateTime FDateTime;
};
