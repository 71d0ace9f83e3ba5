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

constexpr int64_t kMSecsPerDay = 86400000;
// 1 January 0001 is day -693593.
constexpr int64_t kDaysBeforeDay0 = 693594;
// Beyond year 9999 in either direction decoding gives zeros rather than garbage.
constexpr double kMaxAbsDays = 2958466.0 + 693594.0;

struct TDecoded {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0;
  int DayOfWeek = 0;
};

bool SplitMilliseconds(TDateTime Value, int64_t& DayNumber, int64_t& TimeMs) {
  if (!std::isfinite(Value) || std::fabs(Value) > kMaxAbsDays) return false;
  const int64_t Ms = static_cast<int64_t>(std::nearbyint(Value * kMSecsPerDay));
  DayNumber = Ms / kMSecsPerDay;
  TimeMs = std::llabs(Ms) % kMSecsPerDay;
  return true;
}

TDecoded Decode(TDateTime Value) {
  TDecoded D;
  int64_t DayNumber, TimeMs;
  if (!SplitMilliseconds(Value, DayNumber, TimeMs)) return D;
  D.Hour = static_cast<int>(TimeMs / 3600000);
  D.Min = static_cast<int>(TimeMs / 60000 % 60);
  D.Sec = static_cast<int>(TimeMs / 1000 % 60);
  D.MSec = static_cast<int>(TimeMs % 1000);
  // Day 0 is a Saturday.
  D.DayOfWeek = static_cast<int>(((DayNumber + 6) % 7 + 7) % 7) + 1;
  int64_t N = DayNumber + kDaysBeforeDay0 - 1;  // days since 1 January 0001
  if (N < 0) return D;
  const int64_t Y400 = N / 146097;
  N %= 146097;
  int64_t Y100 = N / 36524;
  if (Y100 == 4) Y100 = 3;
  N -= Y100 * 36524;
  const int64_t Y4 = N / 1461;
  N %= 1461;
  int64_t Y1 = N / 365;
  if (Y1 == 4) Y1 = 3;
  N -= Y1 * 365;
  D.Year = static_cast<int>(Y400 * 400 + Y100 * 100 + Y4 * 4 + Y1 + 1);
  D.Month = 1;
  while (N >= DaysInAMonth(D.Year, D.Month)) N -= DaysInAMonth(D.Year, D.Month++);
  D.Day = static_cast<int>(N) + 1;
  return D;
}

AnsiString Padded(int Value, int Width) {
  AnsiString S = std::to_string(Value);
  if (static_cast<int>(S.size()) < Width) S.insert(0, Width - S.size(), '0');
  return S;
}

char Upper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 32) : C; }

bool StartsWithNoCase(const AnsiString& S, size_t Pos, const char* Word) {
  for (size_t k = 0; Word[k]; ++k)
    if (Pos + k >= S.size() || Upper(S[Pos + k]) != Word[k]) return false;
  return true;
}

// ---- formatting -----------------------------------------------------------------------------

// True when an am/pm specifier stands at or after Pos outside quotes.
bool TwelveHourFrom(const AnsiString& F, size_t Pos) {
  char Quote = 0;
  for (size_t i = Pos; i < F.size(); ++i) {
    if (Quote) {
      if (F[i] == Quote) Quote = 0;
    } else if (F[i] == '"' || F[i] == '\'') {
      Quote = F[i];
    } else if (StartsWithNoCase(F, i, "AM/PM") || StartsWithNoCase(F, i, "A/P") || StartsWithNoCase(F, i, "AMPM")) {
      return true;
    }
  }
  return false;
}

void AppendFormatted(AnsiString& Out, const AnsiString& F, TDateTime Value, int Level) {
  if (Level > 2) return;  // the locale formats nest at most twice
  const TDecoded D = Decode(Value);
  const TFormatSettings& L = FormatSettings;
  char LastToken = ' ';
  size_t i = 0;
  while (i < F.size()) {
    const char C = F[i];
    const char Token = Upper(C);
    size_t Count = 1;
    auto CountRun = [&] {
      while (i + Count < F.size() && Upper(F[i + Count]) == Token) ++Count;
    };
    switch (Token) {
      case 'Y':
        CountRun();
        Out += Count <= 2 ? Padded(D.Year % 100, 2) : Padded(D.Year, 4);
        break;
      case 'M':
        CountRun();
        if (LastToken == 'H' && Count <= 2)
          Out += Padded(D.Min, static_cast<int>(Count));
        else if (Count <= 2)
          Out += Padded(D.Month, static_cast<int>(Count));
        else if (D.Month >= 1)
          Out += (Count == 3 ? L.ShortMonthNames : L.LongMonthNames)[D.Month - 1];
        break;
      case 'D':
        CountRun();
        if (Count <= 2)
          Out += Padded(D.Day, static_cast<int>(Count));
        else if (Count <= 4 && D.DayOfWeek >= 1)
          Out += (Count == 3 ? L.ShortDayNames : L.LongDayNames)[D.DayOfWeek - 1];
        else if (Count > 4)
          AppendFormatted(Out, Count == 5 ? L.ShortDateFormat : L.LongDateFormat, Value, Level + 1);
        break;
      case 'H': {
        CountRun();
        int Hour = D.Hour;
        if (TwelveHourFrom(F, i + Count)) {
          Hour %= 12;
          if (Hour == 0) Hour = 12;
        }
        Out += Padded(Hour, Count >= 2 ? 2 : 1);
        break;
      }
      case 'N':
        CountRun();
        Out += Padded(D.Min, Count >= 2 ? 2 : 1);
        break;
      case 'S':
        CountRun();
        Out += Padded(D.Sec, Count >= 2 ? 2 : 1);
        break;
      case 'Z':
        CountRun();
        Out += Padded(D.MSec, Count >= 3 ? 3 : 1);
        break;
      case 'T':
        CountRun();
        AppendFormatted(Out, Count == 1 ? L.ShortTimeFormat : L.LongTimeFormat, Value, Level + 1);
        break;
      case 'C':
        AppendFormatted(Out, L.ShortDateFormat, Value, Level + 1);
        if (D.Hour || D.Min || D.Sec || D.MSec) {
          Out += ' ';
          AppendFormatted(Out, L.LongTimeFormat, Value, Level + 1);
        }
        break;
      case 'A':
        if (StartsWithNoCase(F, i, "AM/PM")) {
          Out.append(F, D.Hour >= 12 ? i + 3 : i, 2);
          Count = 5;
        } else if (StartsWithNoCase(F, i, "A/P")) {
          Out.push_back(F[D.Hour >= 12 ? i + 2 : i]);
          Count = 3;
        } else if (StartsWithNoCase(F, i, "AMPM")) {
          Out += D.Hour >= 12 ? L.TimePMString : L.TimeAMString;
          Count = 4;
        } else {
          Out.push_back(C);
        }
        break;
      case '/': Out.push_back(L.DateSeparator); break;
      case ':': Out.push_back(L.TimeSeparator); break;
      case '"':
      case '\'': {
        const size_t Close = F.find(C, i + 1);
        const size_t End = Close == AnsiString::npos ? F.size() : Close;
        Out.append(F, i + 1, End - i - 1);
        Count = End + 1 - i;
        break;
      }
      default: Out.push_back(C); break;
    }
    if (Token >= 'A' && Token <= 'Z') LastToken = Token;
    i += Count;
  }
}

// ---- strict reading -------------------------------------------------------------------------

struct TScanner {
  const AnsiString& S;
  size_t Pos = 0;

  void SkipBlanks() {
    while (Pos < S.size() && S[Pos] == ' ') ++Pos;
  }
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
      if (++Length > MaxDigits) return false;
      Value = Value * 10 + (S[Pos++] - '0');
    }
    return Length > 0;
  }
  bool Word(const AnsiString& W) {
    if (W.empty() || Pos + W.size() > S.size()) return false;
    for (size_t k = 0; k < W.size(); ++k)
      if (Upper(S[Pos + k]) != Upper(W[k])) return false;
    Pos += W.size();
    return true;
  }
  // 0 none, 1 AM, 2 PM.
  int AmPm() {
    SkipBlanks();
    if (Word(FormatSettings.TimeAMString) || Word("AM")) return 1;
    if (Word(FormatSettings.TimePMString) || Word("PM")) return 2;
    return 0;
  }
};

int CurrentYear() {
  int Y, M, D;
  DecodeDate(Date(), Y, M, D);
  return Y;
}

char DateOrder() {
  for (char C : FormatSettings.ShortDateFormat) {
    const char U = Upper(C);
    if (U == 'D' || U == 'M' || U == 'Y') return U;
  }
  return 'M';
}

bool ScanDate(TScanner& Sc, TDateTime& Value) {
  Sc.SkipBlanks();
  int N[3], Len[3], Count = 0;
  if (!Sc.Number(N[0], Len[0])) return false;
  Count = 1;
  while (Count < 3 && Sc.Char(FormatSettings.DateSeparator)) {
    if (!Sc.Number(N[Count], Len[Count])) return false;
    ++Count;
  }
  if (Count < 2) return false;
  int Year, Month, Day, YearLength = 4;
  const char Order = DateOrder();
  if (Count == 2) {
    Year = CurrentYear();
    Month = Order == 'D' ? N[1] : N[0];
    Day = Order == 'D' ? N[0] : N[1];
  } else if (Order == 'Y' || Len[0] > 2) {
    Year = N[0], Month = N[1], Day = N[2], YearLength = Len[0];
  } else if (Order == 'D') {
    Day = N[0], Month = N[1], Year = N[2], YearLength = Len[2];
  } else {
    Month = N[0], Day = N[1], Year = N[2], YearLength = Len[2];
  }
  if (YearLength <= 2) Year = ExpandTwoDigitYear(Year);
  return TryEncodeDate(Year, Month, Day, Value);
}

bool ScanTime(TScanner& Sc, TDateTime& Value) {
  int Marker = Sc.AmPm();
  Sc.SkipBlanks();
  int Hour, Min = 0, Sec = 0, MSec = 0, Length;
  if (!Sc.Number(Hour, Length, 2)) return false;
  bool Separated = false;
  if (Sc.Char(FormatSettings.TimeSeparator)) {
    Separated = true;
    if (!Sc.Number(Min, Length, 2)) return false;
    if (Sc.Char(FormatSettings.TimeSeparator)) {
      if (!Sc.Number(Sec, Length, 2)) return false;
      if (Sc.Char(FormatSettings.DecimalSeparator)) {
        if (!Sc.Number(MSec, Length, 3)) return false;
        for (; Length < 3; ++Length) MSec *= 10;
      }
    }
  }
  if (Marker == 0) Marker = Sc.AmPm();
  if (!Separated && Marker == 0) return false;
  if (Marker != 0) {
    if (Hour > 12) return false;
    if (Hour == 12) Hour = 0;
    if (Marker == 2) Hour += 12;
  }
  return TryEncodeTime(Hour, Min, Sec, MSec, Value);
}

AnsiString Quoted(const AnsiString& S) { return "'" + S + "'"; }

}  // namespace

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInAMonth(int Year, int Month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  return Month == 2 && IsLeapYear(Year) ? 29 : kDays[Month - 1];
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) {
  if (Year < 1 || Year > 9999 || Day < 1 || Day > DaysInAMonth(Year, Month)) return false;
  int DayOfYear = Day;
  for (int M = 1; M < Month; ++M) DayOfYear += DaysInAMonth(Year, M);
  const int64_t Y = Year - 1;
  Date = static_cast<double>(365 * Y + Y / 4 - Y / 100 + Y / 400 + DayOfYear - kDaysBeforeDay0);
  return true;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time) {
  if (Hour < 0 || Hour >= 24 || Min < 0 || Min >= 60 || Sec < 0 || Sec >= 60 || MSec < 0 || MSec >= 1000) return false;
  Time = (Hour * 3600000.0 + Min * 60000.0 + Sec * 1000.0 + MSec) / kMSecsPerDay;
  return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
  TDateTime Result;
  if (!TryEncodeDate(Year, Month, Day, Result)) throw EConvertError("Invalid argument to date encode");
  return Result;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
  TDateTime Result;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, Result)) throw EConvertError("Invalid argument to time encode");
  return Result;
}

void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day) {
  const TDecoded D = Decode(Value);
  Year = D.Year, Month = D.Month, Day = D.Day;
}

void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec) {
  const TDecoded D = Decode(Value);
  Hour = D.Hour, Min = D.Min, Sec = D.Sec, MSec = D.MSec;
}

int DayOfWeek(TDateTime Value) { return Decode(Value).DayOfWeek; }

TDateTime Now() {
  using namespace std::chrono;
  const auto Moment = system_clock::now();
  const std::time_t Seconds = system_clock::to_time_t(Moment);
  const int MSec = static_cast<int>(duration_cast<milliseconds>(Moment.time_since_epoch()).count() % 1000);
  std::tm Local{};
  localtime_r(&Seconds, &Local);
  return CombineDateAndTime(EncodeDate(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday),
                            EncodeTime(Local.tm_hour, Local.tm_min, std::min(Local.tm_sec, 59), std::abs(MSec)));
}

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time() {
  const TDateTime N = Now();
  return N - std::trunc(N);
}

AnsiString FormatDateTime(const AnsiString& Format, TDateTime Value) {
  AnsiString Out;
  AppendFormatted(Out, Format.empty() ? AnsiString("c") : Format, Value, 0);
  return Out;
}

AnsiString DateTimeToStr(TDateTime Value) { return FormatDateTime("c", Value); }
AnsiString DateToStr(TDateTime Value) { return FormatDateTime("ddddd", Value); }
AnsiString TimeToStr(TDateTime Value) { return FormatDateTime("tt", Value); }

bool TryStrToDate(const AnsiString& S, TDateTime& Value) {
  TScanner Sc{S};
  return ScanDate(Sc, Value) && Sc.AtEnd();
}

bool TryStrToTime(const AnsiString& S, TDateTime& Value) {
  TScanner Sc{S};
  return ScanTime(Sc, Value) && Sc.AtEnd();
}

bool TryStrToDateTime(const AnsiString& S, TDateTime& Value) {
  TScanner Sc{S};
  TDateTime DatePart;
  if (ScanDate(Sc, DatePart)) {
    if (Sc.AtEnd()) {
      Value = DatePart;
      return true;
    }
    if (Sc.Pos == 0 || S[Sc.Pos - 1] != ' ') return false;
    TDateTime TimePart;
    if (!ScanTime(Sc, TimePart) || !Sc.AtEnd()) return false;
    Value = CombineDateAndTime(DatePart, TimePart);
    return true;
  }
  return TryStrToTime(S, Value);
}

TDateTime StrToDate(const AnsiString& S) {
  TDateTime Value;
  if (!TryStrToDate(S, Value)) throw EConvertError(Quoted(S) + " is not a valid date");
  return Value;
}

TDateTime StrToTime(const AnsiString& S) {
  TDateTime Value;
  if (!TryStrToTime(S, Value)) throw EConvertError(Quoted(S) + " is not a valid time");
  return Value;
}

TDateTime StrToDateTime(const AnsiString& S) {
  TDateTime Value;
  if (!TryStrToDateTime(S, Value)) throw EConvertError(Quoted(S) + " is not a valid date and time");
  return Value;
}

int ExpandTwoDigitYear(int Year) {
  const int Window = FormatSettings.TwoDigitYearCenturyWindow;
  if (Year > 99) return Year;
  const int CenturyBase = CurrentYear() - Window;
  Year += CenturyBase / 100 * 100;
  if (Window > 0 && Year < CenturyBase) Year += 100;
  return Year;
}

TDateTime CombineDateAndTime(TDateTime Date, TDateTime Time) { return Date >= 0 ? Date + Time : Date - Time; }
