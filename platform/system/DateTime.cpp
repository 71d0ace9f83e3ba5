/*
 * Converts between TDateTime day counts and calendar fields, formats values by a pattern, and
 * reads strict date and time text back. Decode rounds a value to whole milliseconds, then splits
 * the day count into 400-year, 100-year, 4-year and single-year blocks; TryEncodeDate counts the
 * same way in reverse. FormatDateTime runs a TFormatWalk over the pattern and hands each letter
 * run to a helper that returns how many characters it used; locale formats recurse, at most two
 * levels deep. TScanner reads numbers, separators and AM/PM words for ScanDate and ScanTime, and
 * the Try readers also require that only blanks follow. Formatting and reading both consult the
 * global FormatSettings on every call.
 */
#include "platform/system/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/TextConvert.h"

namespace {

// 1 January 0001 is day -693593.
constexpr int64_t kDaysBeforeDay0 = 693594;
// 1 January 10000, the first day after the calendar's last.
constexpr int64_t kDayAfterLastDate = 2958466;
// Beyond year 9999 in either direction decoding gives zeros rather than garbage.
constexpr double kMaxAbsDays = static_cast<double>(kDayAfterLastDate + kDaysBeforeDay0);
constexpr int kMaxYear = 9999;
// Shared by EncodeDate and CheckWithinCalendar, so both raise the same message.
constexpr const char* kDateEncodeError = "Invalid argument to date encode";
// Within the 400 years of a cycle the calendar repeats every 100 and every 4 years, but for the
// leap day a century skips.
constexpr int kDaysPerYear = 365;
// A four-year block holds one leap day: 1461 days.
constexpr int kDaysPer4Years = 4 * kDaysPerYear + 1;
// A century drops the leap day of one of its 25 blocks: 36524 days.
constexpr int kDaysPer100Years = 25 * kDaysPer4Years - 1;
// Four centuries plus the leap day of the year divisible by 400 give the cycle's length.
static_assert(4 * kDaysPer100Years + 1 == DaysPerCycle);
constexpr int kLeapFebruaryDays = 29;
// A 12-hour clock starts again at noon.
constexpr int kHoursPerHalfDay = HoursPerDay / 2;
// The system clock's calendar counts years from 1900.
constexpr int kTmYearBase = 1900;
// Years up to 99 count as two-digit and are moved into the century window.
constexpr int kLargestTwoDigitYear = 99;

// Every field stays zero for a value outside the span SplitMilliseconds accepts, so callers get
// month 0 and weekday 0 rather than garbage.
struct TDecoded {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0;
  int DayOfWeek = 0;
};

// Rounds to the nearest millisecond first. Division truncates toward zero, so a negative value
// keeps a negative day and takes its time as the absolute remainder: -1.25 gives -108000000 ms,
// day -1 and 21600000 ms, which is 6:00.
bool SplitMilliseconds(TDateTime Value, int64_t& DayNumber, int64_t& TimeMs) {
  // NaN, infinities and values far past the calendar are rejected before the conversion to int64.
  if (!std::isfinite(Value) || std::fabs(Value) > kMaxAbsDays) return false;
  const int64_t ms = static_cast<int64_t>(std::nearbyint(Value * MSecsPerDay));
  DayNumber = ms / MSecsPerDay;
  TimeMs = std::llabs(ms) % MSecsPerDay;
  return true;
}

TDecoded Decode(TDateTime Value) {
  TDecoded d;
  int64_t dayNumber, timeMs;
  if (!SplitMilliseconds(Value, dayNumber, timeMs)) return d;
  // The time fields come from the non-negative milliseconds within the day. The weekday comes from
  // the signed day number, and the double modulo keeps negative days within 0 to 6.
  d.Hour = static_cast<int>(timeMs / MSecsPerHour);
  d.Min = static_cast<int>(timeMs / MSecsPerMin % MinsPerHour);
  d.Sec = static_cast<int>(timeMs / MSecsPerSec % SecsPerMin);
  d.MSec = static_cast<int>(timeMs % MSecsPerSec);
  // Day 0 is a Saturday.
  d.DayOfWeek = static_cast<int>(((dayNumber + 6) % DaysPerWeek + DaysPerWeek) % DaysPerWeek) + 1;
  int64_t n = dayNumber + kDaysBeforeDay0 - 1;  // days since 1 January 0001
  // Before year 1 the year, month and day stay zero, though time and weekday are already set.
  if (n < 0) return d;
  const int64_t y400 = n / DaysPerCycle;
  n %= DaysPerCycle;
  int64_t y100 = n / kDaysPer100Years;
  // The last day of a cycle (index 146096, 31 December of a year divisible by 400) would count as
  // a fifth century; it belongs to the fourth, as that century's extra leap day.
  if (y100 == 4) y100 = 3;
  n -= y100 * kDaysPer100Years;
  const int64_t y4 = n / kDaysPer4Years;
  n %= kDaysPer4Years;
  int64_t y1 = n / kDaysPerYear;
  // Likewise index 1460 of a four-year block is 31 December of its leap year, not a fifth year.
  if (y1 == 4) y1 = 3;
  n -= y1 * kDaysPerYear;
  // Day 0 traces as n 693593: 4 cycles, 2 centuries, 24 blocks and 2 years leave 363 days, giving
  // 1899; the month loop then stops at 30 December.
  d.Year = static_cast<int>(y400 * YearsPerCycle + y100 * 100 + y4 * 4 + y1 + 1);
  d.Month = 1;
  while (n >= DaysInAMonth(d.Year, d.Month)) n -= DaysInAMonth(d.Year, d.Month++);
  d.Day = static_cast<int>(n) + 1;
  return d;
}

// Zero-pads on the left to Width and never shortens: Padded(7, 2) is "07", Padded(123, 2) stays
// "123".
AnsiString Padded(int Value, int Width) {
  AnsiString s = std::to_string(Value);
  if (static_cast<int>(s.size()) < Width) s.insert(0, Width - s.size(), '0');
  return s;
}

// ASCII-only upper case, so pattern letters and keywords match the same way in any locale.
char Upper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 32) : C; }

// Only the text is folded, so Word must already be upper case; running out of text is a mismatch.
bool StartsWithNoCase(const AnsiString& S, size_t Pos, const char* Word) {
  for (size_t k = 0; Word[k]; ++k)
    if (Pos + k >= S.size() || Upper(S[Pos + k]) != Word[k]) return false;
  return true;
}

// ---- formatting -----------------------------------------------------------------------------

// True when an am/pm specifier stands at or after Pos outside quotes.
bool TwelveHourFrom(const AnsiString& F, size_t Pos) {
  // An open quote hides markers until it closes, so am/pm inside literal text leaves the hour
  // alone; an unclosed quote hides the rest of the format.
  char quote = 0;
  for (size_t i = Pos; i < F.size(); ++i) {
    if (quote) {
      if (F[i] == quote) quote = 0;
    } else if (F[i] == '"' || F[i] == '\'') {
      quote = F[i];
    } else if (StartsWithNoCase(F, i, "AM/PM") || StartsWithNoCase(F, i, "A/P") || StartsWithNoCase(F, i, "AMPM")) {
      return true;
    }
  }
  return false;
}

// Declared ahead because TFormatWalk recurses into it for the locale formats.
void AppendFormatted(AnsiString& Out, const AnsiString& F, TDateTime Value, int Level);

// One walk over a format: what it writes to, the moment it formats, and where it stands.
struct TFormatWalk {
  AnsiString& Out;
  const AnsiString& F;
  TDateTime Value;
  // Nesting depth of locale formats, 0 for the caller's own format.
  int Level;
  // Decoded once per walk, so every run reads the same fields.
  TDecoded D;
  // Start of the current run; each helper returns how far to move it.
  size_t Pos = 0;
  // The last letter token seen; after H it lets M mean minutes.
  char LastToken = ' ';

  // How many letters from here repeat Token, in either case.
  size_t RunLength(char Token) const {
    // Starts at 1 because the letter at Pos is Token itself; "mmmm" gives 4.
    size_t count = 1;
    while (Pos + count < F.size() && Upper(F[Pos + count]) == Token) ++count;
    return count;
  }
  // Writes into the same output one level deeper; AppendFormatted stops beyond level 2, so formats
  // that name one another cannot loop.
  void AppendLocaleFormat(const AnsiString& Format) { AppendFormatted(Out, Format, Value, Level + 1); }
};

// A run of Y, M or D: the year, the month (or the minute right after an hour), the day or a
// locale date format. Returns the letters it took.
size_t AppendDateRun(TFormatWalk& W, char Token) {
  const TFormatSettings& l = FormatSettings;
  const TDecoded& d = W.D;
  const size_t count = W.RunLength(Token);
  const int width = static_cast<int>(count);
  if (Token == 'Y') {
    // Up to two letters give the last two digits (2024 as "24"); three or more give at least four
    // digits.
    W.Out += count <= 2 ? Padded(d.Year % 100, 2) : Padded(d.Year, 4);
  } else if (Token == 'M') {
    // M or MM right after an hour reads as minutes, as in "hh:mm", since ':' does not change
    // LastToken; a month name needs a decoded month, so a value outside the calendar writes none.
    if (W.LastToken == 'H' && count <= 2)
      W.Out += Padded(d.Min, width);
    else if (count <= 2)
      W.Out += Padded(d.Month, width);
    else if (d.Month >= 1)
      W.Out += (count == 3 ? l.ShortMonthNames : l.LongMonthNames)[d.Month - 1];
  } else if (count <= 2) {
    W.Out += Padded(d.Day, width);
  } else if (count <= 4 && d.DayOfWeek >= 1) {
    // Three or four letters give a day name by weekday, 1 for Sunday; a weekday of 0 writes
    // nothing.
    W.Out += (count == 3 ? l.ShortDayNames : l.LongDayNames)[d.DayOfWeek - 1];
  } else if (count > 4) {
    // Five letters give the short date format, six or more the long one.
    W.AppendLocaleFormat(count == 5 ? l.ShortDateFormat : l.LongDateFormat);
  }
  return count;
}

// A run of H, N, S, Z or T: the hour (on a twelve-hour clock when the format has an AM/PM
// marker further on), minute, second, millisecond or a locale time format.
size_t AppendTimeRun(TFormatWalk& W, char Token) {
  const TDecoded& d = W.D;
  const size_t count = W.RunLength(Token);
  switch (Token) {
    case 'H': {
      int hour = d.Hour;
      // Looks at the whole rest of the format, so a marker anywhere later switches the clock: hour
      // 0 becomes 12, 13 becomes 1.
      if (TwelveHourFrom(W.F, W.Pos + count)) {
        hour %= kHoursPerHalfDay;
        if (hour == 0) hour = kHoursPerHalfDay;
      }
      // One letter is unpadded; two or more pad to two digits.
      W.Out += Padded(hour, count >= 2 ? 2 : 1);
      break;
    }
    case 'N': W.Out += Padded(d.Min, count >= 2 ? 2 : 1); break;
    case 'S': W.Out += Padded(d.Sec, count >= 2 ? 2 : 1); break;
    // z is unpadded; zzz or longer pads to three digits, so 5 ms is "005".
    case 'Z': W.Out += Padded(d.MSec, count >= 3 ? 3 : 1); break;
    // Only T reaches here: one letter gives the short time, two or more the long time.
    default: W.AppendLocaleFormat(count == 1 ? FormatSettings.ShortTimeFormat : FormatSettings.LongTimeFormat); break;
  }
  return count;
}

// An AM/PM, A/P or AMPM marker, or a lone A as it is.
size_t AppendHalfDayMarker(TFormatWalk& W) {
  const bool afternoon = W.D.Hour >= kHoursPerHalfDay;
  const size_t i = W.Pos;
  if (StartsWithNoCase(W.F, i, "AM/PM")) {
    // Copies letters as written in the pattern, so "am/pm" yields "pm" and "AM/PM" yields "PM";
    // offset 3 is where the PM half starts.
    W.Out.append(W.F, afternoon ? i + 3 : i, 2);
    return 5;
  }
  if (StartsWithNoCase(W.F, i, "A/P")) {
    // Offset 2 is the P letter, kept in its written case.
    W.Out.push_back(W.F[afternoon ? i + 2 : i]);
    return 3;
  }
  if (StartsWithNoCase(W.F, i, "AMPM")) {
    W.Out += afternoon ? FormatSettings.TimePMString : FormatSettings.TimeAMString;
    return 4;
  }
  // An A that starts no marker is copied and uses one character.
  W.Out.push_back(W.F[i]);
  return 1;
}

// Text in quotes as it is, up to the closing quote or the end of the format.
size_t AppendQuoted(TFormatWalk& W) {
  const size_t i = W.Pos;
  // Only the quote character that opened the text closes it.
  const size_t close = W.F.find(W.F[i], i + 1);
  const size_t end = close == AnsiString::npos ? W.F.size() : close;
  W.Out.append(W.F, i + 1, end - i - 1);
  // The count covers both quotes: "'ab'" appends ab and uses 4. Without a closing quote it runs
  // one past the end, which still stops the walk.
  return end + 1 - i;
}

void AppendFormatted(AnsiString& Out, const AnsiString& F, TDateTime Value, int Level) {
  if (Level > 2) return;  // the locale formats nest at most twice
  // A nested locale format decodes the value again at its own level.
  TFormatWalk w{Out, F, Value, Level, Decode(Value)};
  while (w.Pos < F.size()) {
    const char c = F[w.Pos];
    const char token = Upper(c);
    // Characters outside a run use one position.
    size_t count = 1;
    switch (token) {
      case 'Y':
      case 'M':
      case 'D': count = AppendDateRun(w, token); break;
      case 'H':
      case 'N':
      case 'S':
      case 'Z':
      case 'T': count = AppendTimeRun(w, token); break;
      case 'C':
        w.AppendLocaleFormat(FormatSettings.ShortDateFormat);
        // The long time is added only when some time field is nonzero, so midnight prints the date
        // alone.
        if (w.D.Hour || w.D.Min || w.D.Sec || w.D.MSec) {
          Out += ' ';
          w.AppendLocaleFormat(FormatSettings.LongTimeFormat);
        }
        break;
      case 'A': count = AppendHalfDayMarker(w); break;
      // The pattern's / and : always become the locale's separators.
      case '/': Out.push_back(FormatSettings.DateSeparator); break;
      case ':': Out.push_back(FormatSettings.TimeSeparator); break;
      case '"':
      case '\'': count = AppendQuoted(w); break;
      default: Out.push_back(c); break;
    }
    // Every letter replaces LastToken, even one copied as it is, so in "h x m" the m is a month.
    if (token >= 'A' && token <= 'Z') w.LastToken = token;
    w.Pos += count;
  }
}

// ---- strict reading -------------------------------------------------------------------------

struct TScanner {
  const AnsiString& S;
  size_t Pos = 0;

  // Only spaces count as blanks; a tab stops the skip.
  void SkipBlanks() {
    while (Pos < S.size() && S[Pos] == ' ') ++Pos;
  }
  // Allows trailing spaces before the end.
  bool AtEnd() {
    SkipBlanks();
    return Pos == S.size();
  }
  bool Char(char C) {
    if (Pos < S.size() && S[Pos] == C) {
      ++Pos;
      return true;
    }
    return false;
  }
  // Up to MaxDigits decimal digits.
  bool Number(int& Value, int& Length, int MaxDigits = 4) {
    Value = 0;
    Length = 0;
    while (Pos < S.size() && S[Pos] >= '0' && S[Pos] <= '9') {
      // Too many digits fail the reading rather than ending the number, so "12345" is never a date
      // field.
      if (++Length > MaxDigits) return false;
      Value = Value * 10 + (S[Pos++] - '0');
    }
    return Length > 0;
  }
  bool Word(const AnsiString& W) {
    // An empty word never matches, so AmPm goes on to the English word.
    if (W.empty() || Pos + W.size() > S.size()) return false;
    for (size_t k = 0; k < W.size(); ++k)
      if (Upper(S[Pos + k]) != Upper(W[k])) return false;
    Pos += W.size();
    return true;
  }
  // 0 none, 1 AM, 2 PM.
  int AmPm() {
    SkipBlanks();
    // The locale string is tried first, then the English word, both ignoring ASCII case.
    if (Word(FormatSettings.TimeAMString) || Word("AM")) return 1;
    if (Word(FormatSettings.TimePMString) || Word("PM")) return 2;
    return 0;
  }
};

// Reads the clock on each call.
int CurrentYear() {
  int y, m, d;
  DecodeDate(Date(), y, m, d);
  return y;
}

// The first of D, M or Y in the short date format sets the order; M when none occurs.
char DateOrder() {
  for (char c : FormatSettings.ShortDateFormat) {
    const char u = Upper(c);
    if (u == 'D' || u == 'M' || u == 'Y') return u;
  }
  return 'M';
}

bool ScanDate(TScanner& Sc, TDateTime& Value) {
  Sc.SkipBlanks();
  int n[3], len[3], count = 0;
  if (!Sc.Number(n[0], len[0])) return false;
  count = 1;
  // A separator must be followed by a number; "1/2/" fails.
  while (count < 3 && Sc.Char(FormatSettings.DateSeparator)) {
    if (!Sc.Number(n[count], len[count])) return false;
    ++count;
  }
  // A single number is not a date.
  if (count < 2) return false;
  int year, month, day, yearLength = 4;
  const char order = DateOrder();
  if (count == 2) {
    year = CurrentYear();
    // Two numbers are a day and month of this year, day first only when the format begins with D;
    // a Y-first format reads month then day.
    month = order == 'D' ? n[1] : n[0];
    day = order == 'D' ? n[0] : n[1];
  } else if (order == 'Y' || len[0] > 2) {
    year = n[0], month = n[1], day = n[2], yearLength = len[0];
  } else if (order == 'D') {
    day = n[0], month = n[1], year = n[2], yearLength = len[2];
  } else {
    month = n[0], day = n[1], year = n[2], yearLength = len[2];
  }
  // Digits are counted as typed, so "5" and "05" are windowed but "0005" is year 5.
  if (yearLength <= 2) year = ExpandTwoDigitYear(year);
  return TryEncodeDate(year, month, day, Value);
}

bool ScanTime(TScanner& Sc, TDateTime& Value) {
  // An AM or PM may also come before the hour.
  int marker = Sc.AmPm();
  Sc.SkipBlanks();
  int hour, min = 0, sec = 0, mSec = 0, length;
  // Each field takes at most two digits; their ranges are checked only by TryEncodeTime.
  if (!Sc.Number(hour, length, 2)) return false;
  bool separated = false;
  if (Sc.Char(FormatSettings.TimeSeparator)) {
    separated = true;
    if (!Sc.Number(min, length, 2)) return false;
    if (Sc.Char(FormatSettings.TimeSeparator)) {
      if (!Sc.Number(sec, length, 2)) return false;
      // One to three fraction digits are scaled to milliseconds: ".5" gives 500.
      if (Sc.Char(FormatSettings.DecimalSeparator)) {
        if (!Sc.Number(mSec, length, 3)) return false;
        for (; length < 3; ++length) mSec *= 10;
      }
    }
  }
  // A trailing marker is read only when none led, so in "AM 5 PM" the PM is left for the caller's
  // end check, which fails.
  if (marker == 0) marker = Sc.AmPm();
  // A bare "5" is not a time.
  if (!separated && marker == 0) return false;
  if (marker != 0) {
    // With a marker the hour runs 0 to 12: 12 AM is 0:00, 12 PM and 0 PM are 12:00, 13 PM fails.
    if (hour > kHoursPerHalfDay) return false;
    if (hour == kHoursPerHalfDay) hour = 0;
    if (marker == 2) hour += kHoursPerHalfDay;
  }
  return TryEncodeTime(hour, min, sec, mSec, Value);
}

AnsiString Quoted(const AnsiString& S) { return "'" + S + "'"; }

}  // namespace

// Every fourth year, except centuries not divisible by 400: 1900 is not leap, 2000 is.
bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % YearsPerCycle == 0); }

int DaysInAMonth(int Year, int Month) {
  static const int kDays[MonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 gives 0, so TryEncodeDate rejects every day of it.
  if (Month < 1 || Month > MonthsPerYear) return 0;
  return Month == 2 && IsLeapYear(Year) ? kLeapFebruaryDays : kDays[Month - 1];
}

bool IsWithinCalendar(TDateTime Value) {
  int64_t dayNumber = 0;
  int64_t timeMs = 0;
  // Compares the rounded day: -693594 lies before year 1 and 2958466 is in year 10000, the first
  // days outside.
  return SplitMilliseconds(Value, dayNumber, timeMs) && dayNumber > -kDaysBeforeDay0 && dayNumber < kDayAfterLastDate;
}

TDateTime CheckWithinCalendar(TDateTime Value) {
  if (!IsWithinCalendar(Value)) throw EConvertError(kDateEncodeError);
  return Value;
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) {
  // A bad month fails here too, since DaysInAMonth gives it 0 days.
  if (Year < 1 || Year > kMaxYear || Day < 1 || Day > DaysInAMonth(Year, Month)) return false;
  int dayOfYear = Day;
  for (int m = 1; m < Month; ++m) dayOfYear += DaysInAMonth(Year, m);
  const int64_t y = Year - 1;
  // Days of the whole years before, with Gregorian leap days, plus the day of the year, shifted so
  // 30 December 1899 is 0: 1 January 1900 is 693135 + 474 - 18 + 4 + 1 - 693594 = 2.
  const int64_t days = kDaysPerYear * y + y / 4 - y / 100 + y / YearsPerCycle + dayOfYear - kDaysBeforeDay0;
  Date = static_cast<double>(days);
  return true;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time) {
  if (Hour < 0 || Hour >= HoursPerDay || Min < 0 || Min >= MinsPerHour || Sec < 0 || Sec >= SecsPerMin || MSec < 0 ||
      MSec >= MSecsPerSec)
    return false;
  // The fraction of a day from whole milliseconds: 6:00 is 21600000 / 86400000 = 0.25.
  Time = static_cast<double>(Hour * MSecsPerHour + Min * MSecsPerMin + Sec * MSecsPerSec + MSec) / MSecsPerDay;
  return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
  TDateTime result;
  if (!TryEncodeDate(Year, Month, Day, result)) throw EConvertError(kDateEncodeError);
  return result;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
  TDateTime result;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, result)) throw EConvertError("Invalid argument to time encode");
  return result;
}

void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day) {
  const TDecoded d = Decode(Value);
  Year = d.Year, Month = d.Month, Day = d.Day;
}

void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec) {
  const TDecoded d = Decode(Value);
  Hour = d.Hour, Min = d.Min, Sec = d.Sec, MSec = d.MSec;
}

int DayOfWeek(TDateTime Value) { return Decode(Value).DayOfWeek; }

TDateTime Now() {
  using namespace std::chrono;
  const auto moment = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(moment);
  // std::abs guards against a negative remainder for instants before the epoch.
  const int mSec = static_cast<int>(duration_cast<milliseconds>(moment.time_since_epoch()).count() % MSecsPerSec);
  std::tm local{};
  // Applies the local time zone to the seconds.
  localtime_r(&seconds, &local);
  // A leap second counts as the minute's last second.
  return CombineDateAndTime(
      EncodeDate(local.tm_year + kTmYearBase, local.tm_mon + 1, local.tm_mday),
      EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, SecsPerMin - 1), std::abs(mSec)));
}

// trunc drops the time fraction and keeps the day.
TDateTime Date() { return std::trunc(Now()); }

TDateTime Time() {
  const TDateTime n = Now();
  return n - std::trunc(n);
}

AnsiString FormatDateTime(const AnsiString& Format, TDateTime Value) {
  AnsiString out;
  AppendFormatted(out, Format.empty() ? AnsiString("c") : Format, Value, 0);
  return out;
}

AnsiString DateTimeToStr(TDateTime Value) { return FormatDateTime("c", Value); }
AnsiString DateToStr(TDateTime Value) { return FormatDateTime("ddddd", Value); }
AnsiString TimeToStr(TDateTime Value) { return FormatDateTime("tt", Value); }

// The whole text must be read; only trailing spaces may remain.
bool TryStrToDate(const AnsiString& S, TDateTime& Value) {
  TScanner sc{S};
  return ScanDate(sc, Value) && sc.AtEnd();
}

bool TryStrToTime(const AnsiString& S, TDateTime& Value) {
  TScanner sc{S};
  return ScanTime(sc, Value) && sc.AtEnd();
}

bool TryStrToDateTime(const AnsiString& S, TDateTime& Value) {
  TScanner sc{S};
  TDateTime datePart;
  if (ScanDate(sc, datePart)) {
    if (sc.AtEnd()) {
      Value = datePart;
      return true;
    }
    // At least one space must separate date and time, so "1/2/2024x" fails here without trying a
    // time.
    if (sc.Pos == 0 || S[sc.Pos - 1] != ' ') return false;
    TDateTime timePart;
    if (!ScanTime(sc, timePart) || !sc.AtEnd()) return false;
    Value = CombineDateAndTime(datePart, timePart);
    return true;
  }
  // When no date reads, the text is read again from the start as a time alone, such as "10:30".
  return TryStrToTime(S, Value);
}

TDateTime StrToDate(const AnsiString& S) {
  TDateTime value;
  if (!TryStrToDate(S, value)) throw EConvertError(Quoted(S) + " is not a valid date");
  return value;
}

TDateTime StrToTime(const AnsiString& S) {
  TDateTime value;
  if (!TryStrToTime(S, value)) throw EConvertError(Quoted(S) + " is not a valid time");
  return value;
}

TDateTime StrToDateTime(const AnsiString& S) {
  TDateTime value;
  if (!TryStrToDateTime(S, value)) throw EConvertError(Quoted(S) + " is not a valid date and time");
  return value;
}

int ExpandTwoDigitYear(int Year) {
  const int window = FormatSettings.TwoDigitYearCenturyWindow;
  if (Year > kLargestTwoDigitYear) return Year;
  // With the current year 2024 and window 50 the base is 1974: 30 becomes 1930, below the base, so
  // 2030; 80 stays 1980.
  const int centuryBase = CurrentYear() - window;
  Year += centuryBase / 100 * 100;
  // A zero window only adds the current century: 30 in 2024 gives 2030.
  if (window > 0 && Year < centuryBase) Year += 100;
  return Year;
}

// For a negative date the time is subtracted, since its fraction counts forward from midnight:
// date -1 with 6:00 gives -1.25.
TDateTime CombineDateAndTime(TDateTime Date, TDateTime Time) { return Date >= 0 ? Date + Time : Date - Time; }
