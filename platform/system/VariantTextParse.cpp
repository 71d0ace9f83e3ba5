#include "platform/system/VariantTextParse.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/system/DateTime.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsLetter(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || static_cast<unsigned char>(C) >= 0x80;
}

char UpperAscii(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

// The same text apart from the case of ASCII letters, as UpperCase compares it.
bool SameNoCase(const AnsiString& A, const AnsiString& B) {
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) { return UpperAscii(X) == UpperAscii(Y); });
}

// ---- numbers --------------------------------------------------------------------------------

struct TNumberScan {
  const AnsiString& S;
  size_t Pos = 0;

  void SkipBlanks() {
    while (Pos < S.size() && S[Pos] == ' ') ++Pos;
  }
  bool Take(char C) {
    if (Pos < S.size() && S[Pos] == C) {
      ++Pos;
      return true;
    }
    return false;
  }
  bool TakeText(const AnsiString& T) {
    if (T.empty() || S.compare(Pos, T.size(), T) != 0) return false;
    Pos += T.size();
    return true;
  }
};

// The number in the plain form the standard reader takes ("-1234.5e3"), or nothing.
std::optional<std::string> ScanLenientNumber(const AnsiString& Text) {
  const AnsiString S = Trim(Text);
  TNumberScan Sc{S};
  const TFormatSettings& L = FormatSettings;
  bool Negative = false;
  const bool Parenthesised = Sc.Take('(');
  Sc.SkipBlanks();
  auto TakeSign = [&] {
    if (Sc.Take('-')) {
      Negative = true;
      return true;
    }
    return Sc.Take('+');
  };
  bool Signed = TakeSign();
  Sc.SkipBlanks();
  bool Symbol = Sc.TakeText(L.CurrencyString);
  Sc.SkipBlanks();
  if (Symbol && !Signed) Signed = TakeSign();
  std::string Plain;
  int Digits = 0;
  bool Point = false;
  for (; Sc.Pos < S.size(); ++Sc.Pos) {
    const char C = S[Sc.Pos];
    if (IsDigit(C)) {
      ++Digits;
      Plain.push_back(C);
    } else if (C == L.DecimalSeparator && !Point) {
      Point = true;
      Plain.push_back('.');
    } else if (C == L.ThousandSeparator && !Point && Digits > 0) {
      // Grouping is not checked: the separator may stand anywhere in the integer part.
    } else {
      break;
    }
  }
  if (Digits == 0) return std::nullopt;
  if (Sc.Pos < S.size() && (S[Sc.Pos] == 'e' || S[Sc.Pos] == 'E')) {
    Plain.push_back('e');
    ++Sc.Pos;
    if (Sc.Pos < S.size() && (S[Sc.Pos] == '+' || S[Sc.Pos] == '-')) Plain.push_back(S[Sc.Pos++]);
    const size_t First = Sc.Pos;
    while (Sc.Pos < S.size() && IsDigit(S[Sc.Pos])) Plain.push_back(S[Sc.Pos++]);
    if (Sc.Pos == First) return std::nullopt;
  }
  Sc.SkipBlanks();
  if (!Symbol) {
    Symbol = Sc.TakeText(L.CurrencyString);
    Sc.SkipBlanks();
  }
  if (Parenthesised) {
    if (Signed || !Sc.Take(')')) return std::nullopt;
    Negative = true;
    Sc.SkipBlanks();
  }
  if (Sc.Pos != S.size()) return std::nullopt;
  return (Negative ? "-" : "") + Plain;
}

bool LenientDouble(const AnsiString& Text, double& Value) {
  const std::optional<std::string> Plain = ScanLenientNumber(Text);
  if (!Plain) return false;
  return PlainTextToDouble(*Plain, Value);
}

// ---- dates ----------------------------------------------------------------------------------

struct TDateToken {
  int Number = -1;  // -1 for a month name
  int Length = 0;
  int Month = 0;  // for a month name
};

int MonthFromName(const AnsiString& Word) {
  for (int M = 0; M < 12; ++M)
    if (SameNoCase(Word, FormatSettings.LongMonthNames[M]) || SameNoCase(Word, FormatSettings.ShortMonthNames[M]))
      return M + 1;
  return 0;
}

bool IsAmPmWord(const AnsiString& Word) {
  return SameNoCase(Word, FormatSettings.TimeAMString) || SameNoCase(Word, FormatSettings.TimePMString) ||
         SameNoCase(Word, "AM") || SameNoCase(Word, "PM");
}

// Where the time part starts: at the number before the first time separator that stands
// between digits, or at the number before a closing AM/PM; npos when there is no time part.
size_t TimeStart(const AnsiString& S) {
  auto NumberStart = [&](size_t End) {
    size_t Start = End;
    while (Start > 0 && IsDigit(S[Start - 1])) --Start;
    return Start;
  };
  for (size_t i = 1; i + 1 < S.size(); ++i)
    if (S[i] == FormatSettings.TimeSeparator && IsDigit(S[i - 1]) && IsDigit(S[i + 1])) return NumberStart(i);
  size_t WordStart = S.size();
  while (WordStart > 0 && IsLetter(S[WordStart - 1])) --WordStart;
  if (WordStart == S.size() || !IsAmPmWord(S.substr(WordStart))) return AnsiString::npos;
  size_t End = WordStart;
  while (End > 0 && S[End - 1] == ' ') --End;
  const size_t Start = NumberStart(End);
  return Start < End ? Start : AnsiString::npos;
}

bool Tokenize(const AnsiString& S, std::vector<TDateToken>& Tokens, bool& OnlyDateSeparators) {
  OnlyDateSeparators = true;
  size_t i = 0;
  while (i < S.size()) {
    const char C = S[i];
    if (IsDigit(C)) {
      TDateToken T;
      T.Number = 0;
      while (i < S.size() && IsDigit(S[i])) {
        if (++T.Length > 4) return false;
        T.Number = T.Number * 10 + (S[i++] - '0');
      }
      Tokens.push_back(T);
    } else if (IsLetter(C)) {
      const size_t Start = i;
      while (i < S.size() && IsLetter(S[i])) ++i;
      TDateToken T;
      T.Month = MonthFromName(S.substr(Start, i - Start));
      if (T.Month == 0) return false;
      Tokens.push_back(T);
    } else if (C == FormatSettings.DateSeparator || C == '-') {
      ++i;
    } else if (C == ' ' || C == ',' || C == '.') {
      OnlyDateSeparators = false;
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

bool DateFromMonthName(const std::vector<TDateToken>& Tokens, TDateTime& Value) {
  size_t NamePos = 0;
  std::vector<TDateToken> Numbers;
  int NameCount = 0;
  for (size_t k = 0; k < Tokens.size(); ++k) {
    if (Tokens[k].Number < 0) {
      NamePos = k;
      ++NameCount;
    } else {
      Numbers.push_back(Tokens[k]);
    }
  }
  if (NameCount != 1 || Numbers.empty() || Numbers.size() > 2) return false;
  // The name stands first ("Jan 5, 2020") or second ("5-Jan-2020"); either way the first
  // number is the day when there are two.
  if (NamePos > 1) return false;
  const int Month = Tokens[NamePos].Month;
  int Day, Year, YearLength;
  if (Numbers.size() == 2) {
    Day = Numbers[0].Number;
    Year = Numbers[1].Number;
    YearLength = Numbers[1].Length;
  } else if (Numbers[0].Length <= 2 && Numbers[0].Number >= 1 && Numbers[0].Number <= 31) {
    Day = Numbers[0].Number;
    int M, D;
    DecodeDate(Date(), Year, M, D);
    YearLength = 4;
  } else {
    Day = 1;
    Year = Numbers[0].Number;
    YearLength = Numbers[0].Length;
  }
  if (YearLength <= 2) Year = ExpandTwoDigitYear(Year);
  return TryEncodeDate(Year, Month, Day, Value);
}

char DateOrder() {
  for (char C : FormatSettings.ShortDateFormat) {
    const char U = UpperCase(AnsiString(1, C))[0];
    if (U == 'D' || U == 'M' || U == 'Y') return U;
  }
  return 'M';
}

bool DateFromNumbers(const std::vector<TDateToken>& N, TDateTime& Value) {
  if (N.size() < 2 || N.size() > 3) return false;
  const char Order = DateOrder();
  int Year, Month, Day, YearLength = 4;
  if (N.size() == 2) {
    int M, D;
    DecodeDate(Date(), Year, M, D);
    Month = Order == 'D' ? N[1].Number : N[0].Number;
    Day = Order == 'D' ? N[0].Number : N[1].Number;
  } else if (Order == 'Y' || N[0].Length > 2) {
    Year = N[0].Number, Month = N[1].Number, Day = N[2].Number, YearLength = N[0].Length;
  } else if (Order == 'D') {
    Day = N[0].Number, Month = N[1].Number, Year = N[2].Number, YearLength = N[2].Length;
  } else {
    Month = N[0].Number, Day = N[1].Number, Year = N[2].Number, YearLength = N[2].Length;
  }
  if (YearLength <= 2) Year = ExpandTwoDigitYear(Year);
  return TryEncodeDate(Year, Month, Day, Value);
}

bool LenientDate(const AnsiString& Text, TDateTime& Value) {
  const AnsiString S = Trim(Text);
  if (S.empty()) return false;
  const size_t TimePos = TimeStart(S);
  TDateTime TimePart = 0;
  const bool HasTime = TimePos != AnsiString::npos;
  if (HasTime && !TryStrToTime(S.substr(TimePos), TimePart)) return false;
  AnsiString DateText = Trim(S.substr(0, HasTime ? TimePos : S.size()));
  while (!DateText.empty() && (DateText.back() == ',' || DateText.back() == ' ')) DateText.pop_back();
  if (DateText.empty()) {
    if (!HasTime) return false;
    Value = TimePart;
    return true;
  }
  std::vector<TDateToken> Tokens;
  bool OnlyDateSeparators;
  if (!Tokenize(DateText, Tokens, OnlyDateSeparators)) return false;
  bool HasName = false;
  for (const TDateToken& T : Tokens) HasName = HasName || T.Number < 0;
  TDateTime DatePart;
  const bool Ok =
      HasName ? DateFromMonthName(Tokens, DatePart) : OnlyDateSeparators && DateFromNumbers(Tokens, DatePart);
  if (!Ok) return false;
  Value = CombineDateAndTime(DatePart, TimePart);
  return true;
}

}  // namespace

bool VarTextToDouble(const WideString& Text, double& Value) { return LenientDouble(WideToAnsi(Text), Value); }

bool VarTextToCurrency(const WideString& Text, Currency& Value) {
  double D;
  if (!LenientDouble(WideToAnsi(Text), D) || !CurrencyFitsDouble(D)) return false;
  Value = Currency::FromDouble(D);
  return true;
}

bool VarTextToDate(const WideString& Text, TDateTime& Value) { return LenientDate(WideToAnsi(Text), Value); }

bool VarTextToBoolean(const WideString& Text, bool& Value) {
  const AnsiString S = Trim(WideToAnsi(Text));
  if (SameNoCase(S, "True") || SameNoCase(S, "False")) {
    Value = SameNoCase(S, "True");
    return true;
  }
  double D;
  if (!LenientDouble(S, D)) return false;
  Value = D != 0;
  return true;
}
