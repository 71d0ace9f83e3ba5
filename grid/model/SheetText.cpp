/*
 * Text helpers of the sheet model. They convert single 8-bit characters to and from wide
 * characters through the code page, change the case of wide strings, and give the locale's
 * separators as wide characters. They also convert between column numbers and letters, read and
 * check A1 cell names, replace patterns, and quote text. ParseA1Name tries a quick reading of
 * plain names before a general one that builds the letter and row texts.
 */
#include "grid/model/SheetText.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/system/FormatSettings.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {

// The largest column or row count a grid accepts.
constexpr int kMaxGridCount = 0x7FFFFFD;
// Column letters count in base 26, A to Z.
constexpr int kColumnLetters = 26;

WideChar ToWide(char C) {
  // ASCII reads the same in every encoding.
  if (static_cast<unsigned char>(C) < 0x80) return static_cast<WideChar>(C);
  const WideString w = AnsiToWide(AnsiString(1, C));
  // A byte the code page cannot convert becomes "?".
  return w.empty() ? u'?' : w[0];
}

}  // namespace

WideChar AnsiCharToWideChar(char C) {
  // A single byte of the 8-bit code page: bytes beyond ASCII come from older Windows-1252 text.
  return ToWide(C);
}

char WideCharToAnsiChar(WideChar W) {
  // Below 0x80 the unit is its own byte. Above, each byte from 0x80 to 0xFF is converted until one
  // gives the unit, and a unit that no byte gives becomes "?".
  if (W < 0x80) return static_cast<char>(W);
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (ToWide(static_cast<char>(b)) == W) return static_cast<char>(b);
  }
  return '?';
}

// True only when the unit survives the round trip to one byte and back.
bool WideCharFitsAnsi(WideChar W) { return AnsiCharToWideChar(WideCharToAnsiChar(W)) == W; }

void WideCharUpperBuff(WideChar* Buffer, size_t Length) {
  for (size_t i = 0; i < Length; ++i) Buffer[i] = WideCharUpper(Buffer[i]);
}

void WideCharLowerBuff(WideChar* Buffer, size_t Length) {
  for (size_t i = 0; i < Length; ++i) Buffer[i] = WideCharLower(Buffer[i]);
}

WideString UpperCaseWide(const WideString& S) {
  WideString r = S;
  WideCharUpperBuff(r.data(), r.size());
  return r;
}

WideString LowerCaseWide(const WideString& S) {
  WideString r = S;
  WideCharLowerBuff(r.data(), r.size());
  return r;
}

WideChar WideDecimalSeparator() { return AnsiCharToWideChar(FormatSettings.DecimalSeparator); }
WideChar WideThousandSeparator() { return AnsiCharToWideChar(FormatSettings.ThousandSeparator); }
WideChar WideListSeparator() { return AnsiCharToWideChar(FormatSettings.ListSeparator); }

WideString ColumnNumberToLetters(int Number) {
  WideString letters;
  int n = Number;
  // The digits run 1 to 26 with no zero, so a remainder of 0 stands for Z and borrows 26 from what
  // is left. 27 gives "AA"; 52 gives Z, then 26 / 26 = 1 gives A, so "AZ". Zero or a negative
  // number gives the empty text.
  while (n / kColumnLetters >= 1) {
    const int r = n % kColumnLetters;
    if (r != 0) {
      letters.insert(letters.begin(), static_cast<WideChar>(u'A' + r - 1));
    } else {
      letters.insert(letters.begin(), u'Z');
      n -= kColumnLetters;
    }
    n /= kColumnLetters;
  }
  if (n > 0) letters.insert(letters.begin(), static_cast<WideChar>(u'A' + n - 1));
  return letters;
}

int ColumnLettersToNumber(const WideString& Letters) {
  long long number = 0;
  long long weight = 1;
  for (auto it = Letters.rbegin(); it != Letters.rend(); ++it) {
    // Letters are read from the right with A as 1: "AB" gives 2 + 1 × 26 = 28.
    number += (static_cast<long long>(*it) - 64) * weight;
    weight *= kColumnLetters;
    // Past the int range the result is held at the int maximum, which ParseA1Name then refuses as
    // beyond the grid.
    if (number > std::numeric_limits<int>::max() || weight > std::numeric_limits<int>::max()) {
      return std::numeric_limits<int>::max();
    }
  }
  return static_cast<int>(number);
}

namespace {

bool IsDigitRun(const AnsiString& Text) {
  return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// A plain name (letters, digits, "$" marks) read without building texts; false for anything
// else, which the general reading below takes.
bool ParsePlainA1Name(const WideString& Name, size_t Start, int& Col, int& Row) {
  size_t i = Start;
  int letters = 0;
  int col = 0;
  for (; i < Name.size() && !(Name[i] >= u'0' && Name[i] <= u'9'); ++i) {
    const WideChar c = Name[i];
    if (c == u'$') continue;
    // More than six letters, or any other character among them, hands the name to the general
    // reading; six letters stay within int.
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) || ++letters > 6) return false;
    col = col * kColumnLetters + (c >= u'a' ? c - u'a' : c - u'A') + 1;
  }
  const size_t digits = Name.size() - i;
  // At most nine digits keep the row below 1,000,000,000, within int.
  if (digits == 0 || digits > 9) return false;
  int row = 0;
  for (; i < Name.size(); ++i) {
    if (Name[i] < u'0' || Name[i] > u'9') return false;
    row = row * 10 + (Name[i] - u'0');
  }
  if (col > kMaxGridCount || row > kMaxGridCount) return false;
  Col = col;
  Row = row;
  return true;
}

}  // namespace

bool ParseA1Name(const WideString& Name, int& Col, int& Row) {
  // Anything up to a "!" names a sheet and is skipped, so only the cell part is read.
  size_t start = Name.find(u'!');
  start = start == WideString::npos ? 0 : start + 1;
  if (ParsePlainA1Name(Name, start, Col, Row)) return true;
  WideString letters;
  size_t i = start;
  for (; i < Name.size() && !(Name[i] >= u'0' && Name[i] <= u'9'); ++i) {
    if (Name[i] != u'$') letters.push_back(WideCharUpper(Name[i]));
  }
  // More than six letters always lie beyond the last column.
  if (letters.size() > 6) return false;
  const AnsiString rowText = WideToAnsi(Name.substr(i));
  int64_t row = 0;
  if (IsDigitRun(rowText)) {
    // Too many digits for any integer: a row beyond the last as well.
    if (!TryStrToInt64(rowText, row)) return false;
  } else {
    row = StrToInt64(rowText);
  }
  const int col = ColumnLettersToNumber(letters);
  if (col > kMaxGridCount || row > kMaxGridCount || row < std::numeric_limits<int>::min()) return false;
  Col = col;
  Row = static_cast<int>(row);
  return true;
}

bool IsA1Name(const WideString& Name) {
  size_t i = Name.find(u'!');
  i = i == WideString::npos ? 0 : i + 1;
  auto isLetter = [](WideChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
  // Accepts an optional "$", one or more ASCII letters, an optional "$", then digits with no
  // leading 0. "$B$12" and "Sheet1!c7" pass; "B0" and "B012" do not.
  if (i < Name.size() && Name[i] == u'$') ++i;
  const size_t lettersStart = i;
  while (i < Name.size() && isLetter(Name[i])) ++i;
  if (i == lettersStart) return false;
  if (i < Name.size() && Name[i] == u'$') ++i;
  if (i >= Name.size() || Name[i] < u'1' || Name[i] > u'9') return false;
  for (++i; i < Name.size(); ++i) {
    if (Name[i] < u'0' || Name[i] > u'9') return false;
  }
  return true;
}

void WideStringReplace(const WideString& Text, const WideString& Pattern, const WideString& NewText, WideString& Result,
                       int Flags) {
  // Built apart and assigned last: Result may be the very string that Text refers to.
  WideString replaced;
  if (Text.empty()) {
    Result = replaced;
    return;
  }
  // An empty pattern leaves the text unchanged, where it would otherwise match at every position.
  if (Pattern.empty()) {
    Result = Text;
    return;
  }
  // With rfIgnoreCase the search runs on uppercased copies while the pieces are copied from Text;
  // this works because uppercasing keeps every index.
  const bool ignoreCase = (Flags & rfIgnoreCase) != 0;
  const WideString haystack = ignoreCase ? UpperCaseWide(Text) : Text;
  const WideString needle = ignoreCase ? UpperCaseWide(Pattern) : Pattern;
  size_t from = 0;
  while (true) {
    const size_t at = haystack.find(needle, from);
    if (at == WideString::npos) break;
    replaced.append(Text, from, at - from);
    replaced.append(NewText);
    from = at + needle.size();
    // Without rfReplaceAll only the first match is replaced: "a-b-c" with "-" and "+" gives
    // "a+b-c", and with rfReplaceAll gives "a+b+c".
    if ((Flags & rfReplaceAll) == 0) break;
  }
  replaced.append(Text, from, WideString::npos);
  Result = std::move(replaced);
}

WideString QuoteText(const WideString& Text) {
  WideString quoted = u"\"";
  for (WideChar ch : Text) {
    // A quote inside is doubled: say"hi becomes "say""hi".
    if (ch == u'"') quoted += u'"';
    quoted += ch;
  }
  quoted += u'"';
  return quoted;
}
