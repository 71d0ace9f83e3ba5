#include "grid/model/DateTimeFormat.h"

#include <cmath>

#include "platform/system/DateTime.h"
#include "platform/system/FormatLetters.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/TextEncoding.h"

namespace {
// The most digits of a fraction of a second: milliseconds.
constexpr int kMostFractionDigits = 3;

// The end of a quoted literal that starts at At.
size_t QuoteEnd(const WideString& Format, size_t At) {
  const size_t close = Format.find(Format[At], At + 1);
  return close == WideString::npos ? Format.size() - 1 : close;
}

// "[h]", "[nn]", "[s]" ...: the unit letter, or 0 when At starts no elapsed part; End is its "]".
char16_t ElapsedUnit(const WideString& Format, size_t At, size_t& End) {
  if (Format[At] != u'[') return 0;
  End = Format.find(u']', At);
  if (End == WideString::npos || End == At + 1) return 0;
  const char16_t unit = FormatLetterLower(Format[At + 1]);
  if (unit != u'h' && unit != u'n' && unit != u's') return 0;
  for (size_t i = At + 1; i < End; ++i)
    if (FormatLetterLower(Format[i]) != unit) return 0;
  return unit;
}

// The zeros of a fraction of a second: a "." right after seconds, then zeros; 0 when none.
size_t FractionZeros(const WideString& Format, size_t At) {
  if (Format[At] != u'.' || At == 0 || FormatLetterLower(Format[At - 1]) != u's') return 0;
  size_t zeros = 0;
  while (At + 1 + zeros < Format.size() && Format[At + 1 + zeros] == u'0') ++zeros;
  return zeros;
}

WideString Quoted(const WideString& Text) { return u"\"" + Text + u"\""; }

WideString Padded(long long Value, size_t Width) {
  WideString digits = AnsiToWide(std::to_string(Value));
  if (digits.size() < Width) digits.insert(0, Width - digits.size(), u'0');
  return digits;
}
}  // namespace

bool IsDateTimeFormat(const WideString& Format) {
  bool anyPart = false;
  for (size_t i = 0; i < Format.size(); ++i) {
    const char16_t c = Format[i];
    const char16_t l = FormatLetterLower(c);
    size_t end = 0;
    if (c == u'"' || c == u'\'') {
      i = QuoteEnd(Format, i);
    } else if (ElapsedUnit(Format, i, end)) {
      anyPart = true;
      i = end;
    } else if (size_t zeros = FractionZeros(Format, i)) {
      i += zeros;
    } else if (StartsWithNoCase(Format, i, u"am/pm") || StartsWithNoCase(Format, i, u"ampm")) {
      i += StartsWithNoCase(Format, i, u"am/pm") ? 4 : 3;
    } else if (StartsWithNoCase(Format, i, u"a/p")) {
      i += 2;
    } else if (WideString(u"dmyhnsztc").find(l) != WideString::npos) {
      anyPart = true;
    } else if ((l >= u'a' && l <= u'z') || c == u'0' || c == u'#') {
      return false;  // a letter of no date part, or a digit placeholder: a number format
    }
  }
  return anyPart;
}

WideString FormatDateTimeWithElapsed(const WideString& Format, TDateTime Value) {
  // Where the class library's patterns need help, and to which unit the value is taken.
  bool elapsed = false;
  size_t digits = 0;
  for (size_t i = 0; i < Format.size(); ++i) {
    size_t end = 0;
    if (Format[i] == u'"' || Format[i] == u'\'')
      i = QuoteEnd(Format, i);
    else if (ElapsedUnit(Format, i, end))
      elapsed = true;
    else
      digits = std::max(digits, std::min<size_t>(FractionZeros(Format, i), kMostFractionDigits));
  }
  if (!elapsed && digits == 0) return AnsiToWide(FormatDateTime(WideToAnsi(Format), Value));
  if (elapsed && Value < 0) return u"-" + FormatDateTimeWithElapsed(Format, -Value);
  long long perSecond = 1;
  for (size_t d = 0; d < digits; ++d) perSecond *= 10;
  const double perDay = static_cast<double>(perSecond) * SecsPerHour * HoursPerDay;
  long long ticks = 0;
  if (elapsed) {
    ticks = std::llround(Value * perDay);
  } else {
    const long long milliseconds = std::llround(Value * MSecsPerDay);
    const long long perTick = MSecsPerSec / perSecond;
    ticks = (milliseconds >= 0 ? milliseconds : milliseconds - perTick + 1) / perTick;
  }
  const long long seconds = ticks / perSecond;
  // The parts the class library cannot show become quoted text; it shows the rest of the value
  // taken to that unit.
  WideString pattern;
  for (size_t i = 0; i < Format.size(); ++i) {
    size_t end = 0;
    if (Format[i] == u'"' || Format[i] == u'\'') {
      const size_t close = QuoteEnd(Format, i);
      pattern += Format.substr(i, close - i + 1);
      i = close;
    } else if (const char16_t unit = ElapsedUnit(Format, i, end)) {
      const long long count = unit == u'h' ? seconds / SecsPerHour : unit == u'n' ? seconds / SecsPerMin : seconds;
      pattern += Quoted(Padded(count, end - i - 1));
      i = end;
    } else if (const size_t zeros = FractionZeros(Format, i)) {
      long long fraction = ticks % perSecond;
      for (size_t d = digits; d > zeros; --d) fraction /= 10;
      pattern += Quoted(AnsiToWide(AnsiString(1, FormatSettings.DecimalSeparator)) +
                        Padded(fraction, std::min(zeros, digits)));
      i += zeros;
    } else {
      pattern += Format[i];
    }
  }
  return AnsiToWide(FormatDateTime(WideToAnsi(pattern), static_cast<double>(ticks) / perDay));
}
