/*
 * Reads text typed into cells or given to formulas as numbers, currency, dates and booleans,
 * leniently, using the separators, currency symbol and month names of FormatSettings. Each public
 * entry narrows the wide text to 8-bit and passes it to LenientDouble or LenientDate.
 * ScanLenientNumber rewrites a number's local form into a plain string such as "-1234.5e3" for
 * PlainTextToDouble. A date is split at TimeStart: TryStrToTime reads the time part, and Tokenize
 * breaks the date part into numbers and month names. DateFromMonthName or DateFromNumbers builds
 * the date, and CombineDateAndTime joins the two parts.
 */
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
  // Every byte from 0x80 up counts as a letter, so month names in an 8-bit code page tokenize as
  // words.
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
    // An empty currency string never matches, so a locale without a symbol accepts none.
    if (T.empty() || S.compare(Pos, T.size(), T) != 0) return false;
    Pos += T.size();
    return true;
  }
};

// The number in the plain form the standard reader takes ("-1234.5e3"), or nothing.
std::optional<std::string> ScanLenientNumber(const AnsiString& Text) {
  const AnsiString s = Trim(Text);
  TNumberScan sc{s};
  const TFormatSettings& l = FormatSettings;
  bool negative = false;
  // Only a parenthesis at the very start opens a negative amount; a sign inside it is refused
  // further down.
  const bool parenthesised = sc.Take('(');
  sc.SkipBlanks();
  auto takeSign = [&] {
    if (sc.Take('-')) {
      negative = true;
      return true;
    }
    return sc.Take('+');
  };
  bool isSigned = takeSign();
  sc.SkipBlanks();
  bool symbol = sc.TakeText(l.CurrencyString);
  sc.SkipBlanks();
  // A sign may follow the symbol, as in "$-5", when none came before it.
  if (symbol && !isSigned) isSigned = takeSign();
  std::string plain;
  int digits = 0;
  bool point = false;
  // Trace of "($1,234.5)" with "," for thousands, "." for decimals and "$" as the symbol: '(' and
  // '$' are taken, digits and the decimal point build "1234.5" with the comma dropped, and ')'
  // then makes the result "-1234.5".
  for (; sc.Pos < s.size(); ++sc.Pos) {
    const char c = s[sc.Pos];
    if (IsDigit(c)) {
      ++digits;
      plain.push_back(c);
    } else if (c == l.DecimalSeparator && !point) {
      point = true;
      plain.push_back('.');
    } else if (c == l.ThousandSeparator && !point && digits > 0) {
      // Grouping is not checked: the separator may stand anywhere in the integer part.
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (sc.Pos < s.size() && (s[sc.Pos] == 'e' || s[sc.Pos] == 'E')) {
    plain.push_back('e');
    ++sc.Pos;
    if (sc.Pos < s.size() && (s[sc.Pos] == '+' || s[sc.Pos] == '-')) plain.push_back(s[sc.Pos++]);
    const size_t first = sc.Pos;
    while (sc.Pos < s.size() && IsDigit(s[sc.Pos])) plain.push_back(s[sc.Pos++]);
    // An "e" with no digits after it fails the whole number instead of being ignored.
    if (sc.Pos == first) return std::nullopt;
  }
  sc.SkipBlanks();
  if (!symbol) {
    symbol = sc.TakeText(l.CurrencyString);
    sc.SkipBlanks();
  }
  if (parenthesised) {
    // A sign inside the parentheses, or a missing ')', means the text is not a number.
    if (isSigned || !sc.Take(')')) return std::nullopt;
    negative = true;
    sc.SkipBlanks();
  }
  // Anything left over, such as a letter or a second number, fails the whole text.
  if (sc.Pos != s.size()) return std::nullopt;
  return (negative ? "-" : "") + plain;
}

bool LenientDouble(const AnsiString& Text, double& Value) {
  const std::optional<std::string> plain = ScanLenientNumber(Text);
  if (!plain) return false;
  return PlainTextToDouble(*plain, Value);
}

// ---- dates ----------------------------------------------------------------------------------

struct TDateToken {
  int Number = -1;  // -1 for a month name
  int Length = 0;
  int Month = 0;  // for a month name
};

int MonthFromName(const AnsiString& Word) {
  for (int m = 0; m < MonthsPerYear; ++m)
    if (SameNoCase(Word, FormatSettings.LongMonthNames[m]) || SameNoCase(Word, FormatSettings.ShortMonthNames[m]))
      return m + 1;
  return 0;
}

bool IsAmPmWord(const AnsiString& Word) {
  return SameNoCase(Word, FormatSettings.TimeAMString) || SameNoCase(Word, FormatSettings.TimePMString) ||
         SameNoCase(Word, "AM") || SameNoCase(Word, "PM");
}

// Where the time part starts: at the number before the first time separator that stands
// between digits, or at the number before a closing AM/PM; npos when there is no time part.
size_t TimeStart(const AnsiString& S) {
  auto numberStart = [&](size_t End) {
    size_t start = End;
    while (start > 0 && IsDigit(S[start - 1])) --start;
    return start;
  };
  for (size_t i = 1; i + 1 < S.size(); ++i)
    if (S[i] == FormatSettings.TimeSeparator && IsDigit(S[i - 1]) && IsDigit(S[i + 1])) return numberStart(i);
  size_t wordStart = S.size();
  while (wordStart > 0 && IsLetter(S[wordStart - 1])) --wordStart;
  // Without such a separator, a time part exists only if the text ends in an AM/PM word.
  if (wordStart == S.size() || !IsAmPmWord(S.substr(wordStart))) return AnsiString::npos;
  size_t end = wordStart;
  while (end > 0 && S[end - 1] == ' ') --end;
  const size_t start = numberStart(end);
  // At least one digit must come before the word, with blanks allowed between them ("5 PM"); "PM"
  // on its own is no time.
  return start < end ? start : AnsiString::npos;
}

bool Tokenize(const AnsiString& S, std::vector<TDateToken>& Tokens, bool& OnlyDateSeparators) {
  OnlyDateSeparators = true;
  size_t i = 0;
  while (i < S.size()) {
    const char c = S[i];
    if (IsDigit(c)) {
      TDateToken t;
      t.Number = 0;
      while (i < S.size() && IsDigit(S[i])) {
        // A run of more than four digits cannot be a day, a month or a year, so it fails the date.
        if (++t.Length > 4) return false;
        t.Number = t.Number * 10 + (S[i++] - '0');
      }
      Tokens.push_back(t);
    } else if (IsLetter(c)) {
      const size_t start = i;
      while (i < S.size() && IsLetter(S[i])) ++i;
      TDateToken t;
      t.Month = MonthFromName(S.substr(start, i - start));
      // A word that is not a month name, including a weekday, fails the date.
      if (t.Month == 0) return false;
      Tokens.push_back(t);
    } else if (c == FormatSettings.DateSeparator || c == '-') {
      ++i;
    } else if (c == ' ' || c == ',' || c == '.') {
      // Blanks, commas and dots may separate parts only when a month name is present; LenientDate
      // refuses a numbers-only date that contains any of them.
      OnlyDateSeparators = false;
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

// The most days a month has; a lone number beside a month name is a day only up to it.
constexpr int kMaxDaysInMonth = 31;

bool DateFromMonthName(const std::vector<TDateToken>& Tokens, TDateTime& Value) {
  size_t namePos = 0;
  std::vector<TDateToken> numbers;
  int nameCount = 0;
  for (size_t k = 0; k < Tokens.size(); ++k) {
    if (Tokens[k].Number < 0) {
      namePos = k;
      ++nameCount;
    } else {
      numbers.push_back(Tokens[k]);
    }
  }
  if (nameCount != 1 || numbers.empty() || numbers.size() > 2) return false;
  // The name stands first ("Jan 5, 2020") or second ("5-Jan-2020"); either way the first
  // number is the day when there are two.
  if (namePos > 1) return false;
  const int month = Tokens[namePos].Month;
  int day, year, yearLength;
  if (numbers.size() == 2) {
    day = numbers[0].Number;
    year = numbers[1].Number;
    yearLength = numbers[1].Length;
  } else if (numbers[0].Length <= 2 && numbers[0].Number >= 1 && numbers[0].Number <= kMaxDaysInMonth) {
    day = numbers[0].Number;
    int m, d;
    DecodeDate(Date(), year, m, d);
    // The current year is already complete, so length 4 keeps the widening below from touching it.
    yearLength = 4;
  } else {
    day = 1;
    year = numbers[0].Number;
    yearLength = numbers[0].Length;
  }
  if (yearLength <= 2) year = ExpandTwoDigitYear(year);
  return TryEncodeDate(year, month, day, Value);
}

char DateOrder() {
  for (char c : FormatSettings.ShortDateFormat) {
    // The first D, M or Y in the short date format, in any case, sets the order; 'M' is used when
    // none appears.
    const char u = UpperCase(AnsiString(1, c))[0];
    if (u == 'D' || u == 'M' || u == 'Y') return u;
  }
  return 'M';
}

bool DateFromNumbers(const std::vector<TDateToken>& N, TDateTime& Value) {
  if (N.size() < 2 || N.size() > 3) return false;
  const char order = DateOrder();
  int year, month, day, yearLength = 4;
  if (N.size() == 2) {
    int m, d;
    DecodeDate(Date(), year, m, d);
    month = order == 'D' ? N[1].Number : N[0].Number;
    day = order == 'D' ? N[0].Number : N[1].Number;
  } else if (order == 'Y' || N[0].Length > 2) {
    year = N[0].Number, month = N[1].Number, day = N[2].Number, yearLength = N[0].Length;
  } else if (order == 'D') {
    day = N[0].Number, month = N[1].Number, year = N[2].Number, yearLength = N[2].Length;
  } else {
    month = N[0].Number, day = N[1].Number, year = N[2].Number, yearLength = N[2].Length;
  }
  if (yearLength <= 2) year = ExpandTwoDigitYear(year);
  // TryEncodeDate refuses impossible values such as month 13 or February 30.
  return TryEncodeDate(year, month, day, Value);
}

bool LenientDate(const AnsiString& Text, TDateTime& Value) {
  const AnsiString s = Trim(Text);
  if (s.empty()) return false;
  const size_t timePos = TimeStart(s);
  TDateTime timePart = 0;
  const bool hasTime = timePos != AnsiString::npos;
  // A time part that the strict reader refuses fails the whole text; it is not tried as a date.
  if (hasTime && !TryStrToTime(s.substr(timePos), timePart)) return false;
  AnsiString dateText = Trim(s.substr(0, hasTime ? timePos : s.size()));
  while (!dateText.empty() && (dateText.back() == ',' || dateText.back() == ' ')) dateText.pop_back();
  if (dateText.empty()) {
    if (!hasTime) return false;
    Value = timePart;
    return true;
  }
  std::vector<TDateToken> tokens;
  bool onlyDateSeparators;
  if (!Tokenize(dateText, tokens, onlyDateSeparators)) return false;
  bool hasName = false;
  for (const TDateToken& t : tokens) hasName = hasName || t.Number < 0;
  TDateTime datePart;
  const bool ok =
      hasName ? DateFromMonthName(tokens, datePart) : onlyDateSeparators && DateFromNumbers(tokens, datePart);
  if (!ok) return false;
  Value = CombineDateAndTime(datePart, timePart);
  return true;
}

}  // namespace

bool VarTextToDouble(const WideString& Text, double& Value) { return LenientDouble(WideToAnsi(Text), Value); }

bool VarTextToCurrency(const WideString& Text, Currency& Value) {
  double d;
  // A value out of range for Currency fails instead of being converted.
  if (!LenientDouble(WideToAnsi(Text), d) || !CurrencyFitsDouble(d)) return false;
  Value = Currency::FromDouble(d);
  return true;
}

bool VarTextToDate(const WideString& Text, TDateTime& Value) { return LenientDate(WideToAnsi(Text), Value); }

bool VarTextToBoolean(const WideString& Text, bool& Value) {
  const AnsiString s = Trim(WideToAnsi(Text));
  if (SameNoCase(s, "True") || SameNoCase(s, "False")) {
    Value = SameNoCase(s, "True");
    return true;
  }
  double d;
  if (!LenientDouble(s, d)) return false;
  // Any other text must read as a number: "0" is false and "2.5" is true.
  Value = d != 0;
  return true;
}
