/*
 * Converts finish times between text and whole seconds. TimeToSeconds splits at the first colon,
 * then at a second one in the rest to tell "mm:ss" from "h:mm:ss". SecondsToTime splits the count
 * back into two-digit parts.
 */
#include "app/TimeArithmetic.h"

#include "platform/system/DateTime.h"
#include "platform/system/TextConvert.h"

int64_t TimeToSeconds(const AnsiString& Text) {
  const size_t colon = Text.find(':');
  const AnsiString left = colon == AnsiString::npos ? AnsiString() : Text.substr(0, colon);
  const AnsiString right = colon == AnsiString::npos ? Text : Text.substr(colon + 1);
  const size_t secondColon = right.find(':');
  // With no second colon the text is "mm:ss", so "75:80" gives 75*60+80 = 4580.
  if (secondColon == AnsiString::npos) {
    const int64_t minutes = StrToInt(left);
    return minutes * SecsPerMin + StrToInt(right);
  }
  const int64_t hours = StrToInt(left);
  const int64_t minutes = StrToInt(right.substr(0, secondColon));
  const int64_t seconds = StrToInt(right.substr(secondColon + 1));
  // For "1:02:03" this is (1*60+2)*60+3 = 3723.
  return (hours * MinsPerHour + minutes) * SecsPerMin + seconds;
}

namespace {

AnsiString TimePart(int64_t Value) { return Value < 10 ? "0" + IntToStr(Value) : IntToStr(Value); }

}  // namespace

AnsiString SecondsToTime(int64_t Seconds) {
  // 3723 gives hours 1, minutes 123/60 = 2 and seconds 3, so "01:02:03".
  const int64_t hours = Seconds / SecsPerHour;
  const int64_t minutes = Seconds % SecsPerHour / SecsPerMin;
  const int64_t seconds = Seconds % SecsPerHour % SecsPerMin;
  return TimePart(hours) + ":" + TimePart(minutes) + ":" + TimePart(seconds);
}
