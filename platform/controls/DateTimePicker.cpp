#include "platform/controls/DateTimePicker.h"

#include <QDateTimeEdit>
#include <QSignalBlocker>
#include <cmath>

#include "platform/controls/Application.h"
#include "platform/controls/DefaultSizes.h"
#include "platform/controls/QtDate.h"
#include "platform/controls/QtText.h"
#include "platform/system/FormatSettings.h"

namespace {

// A date or time format of the locale conventions ("M/d/yyyy", "h:mm:ss AMPM") in the notation
// of Qt's date-time edit: "m" is the month, or the minutes right after an hour, as is "n"; the
// separators are the locale's, and letters that stand for nothing are quoted.
QString WindowFormat(const AnsiString& Format) {
  QString out;
  bool afterHour = false;
  for (size_t i = 0; i < Format.size(); ++i) {
    const char c = static_cast<char>(QChar::toLower(static_cast<char16_t>(Format[i])));
    if (Format.compare(i, 4, "AMPM") == 0 || Format.compare(i, 4, "ampm") == 0) {
      out += QStringLiteral("AP");
      i += 3;
    } else if (c == 'n' || (c == 'm' && afterHour)) {
      out += QLatin1Char('m');
    } else if (c == 'm') {
      out += QLatin1Char('M');
    } else if (c == 'd' || c == 'y' || c == 'h' || c == 's') {
      out += QLatin1Char(c);
      afterHour = c == 'h';
    } else if (c == '/') {
      out += QLatin1Char(FormatSettings.DateSeparator);
    } else if (c == ':') {
      out += QLatin1Char(FormatSettings.TimeSeparator);
    } else if (QChar(c).isLetter()) {
      out += QStringLiteral("'%1'").arg(QLatin1Char(Format[i]));
    } else {
      out += QLatin1Char(c);
    }
  }
  return out;
}

// A day and a time of day as one value: before the epoch the time counts away from zero too.
TDateTime Combined(TDateTime Day, TDateTime TimeOfDay) { return Day < 0 ? Day - TimeOfDay : Day + TimeOfDay; }

}  // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TStandardControl(AOwner), FDateTime(Now()) {
  SetBounds(0, 0, kDefaultDateTimePickerSize.cx, kDefaultDateTimePickerSize.cy);
  SetTabStop(true);
  FTextArea = true;
}

QWidget* TDateTimePicker::CreateStandardWidget() {
  auto* edit = MakeOwned<QDateTimeEdit>();
  edit->setCalendarPopup(false);
  QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit, [this](const QDateTime& Value) {
    RunGuarded([&] { SetDateTime(Combined(FromQDate(Value.date()), FromQTime(Value.time()))); });
  });
  ShowStateIn(*edit);
  return edit;
}

void TDateTimePicker::ShowState() {
  if (auto* edit = WidgetIfAllocated<QDateTimeEdit>()) ShowStateIn(*edit);
}

void TDateTimePicker::ShowStateIn(QDateTimeEdit& Edit) {
  const QSignalBlocker quiet(&Edit);
  Edit.setDisplayFormat(
      WindowFormat(FKind == dtkDate ? FormatSettings.ShortDateFormat : FormatSettings.LongTimeFormat));
  Edit.setDateTime(QDateTime(ToQDate(FDateTime), ToQTime(FDateTime)));
}

void TDateTimePicker::SetKind(TDateTimeKind Value) {
  FKind = Value;
  ShowState();
}

void TDateTimePicker::SetDateTime(TDateTime Value) {
  if (Value == FDateTime) return;
  FDateTime = Value;
  ShowState();
  if (OnChange) OnChange(this);
}

TDateTime TDateTimePicker::GetDate() const { return std::trunc(FDateTime); }

void TDateTimePicker::SetDate(TDateTime Value) { SetDateTime(Combined(std::trunc(Value), GetTime())); }

TDateTime TDateTimePicker::GetTime() const { return std::fabs(FDateTime - std::trunc(FDateTime)); }

void TDateTimePicker::SetTime(TDateTime Value) {
  SetDateTime(Combined(GetDate(), std::fabs(Value - std::trunc(Value))));
}

AnsiString TDateTimePicker::GetText() const { return FKind == dtkDate ? DateToStr(FDateTime) : TimeToStr(FDateTime); }

void TDateTimePicker::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    // The arrows step the date or time; Tab, Enter and Esc go to the form.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    return;
  }
  TStandardControl::DefaultHandler(Message);
}
