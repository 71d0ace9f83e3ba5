/*
 * Converts between column numbers and their letters (1 is A, 27 is AA) and parses cell references
 * such as Sheet1!$C$12. Narrow and wide text share the same templates.
 */
#include "platform/office/ExcelAddress.h"

#include <string_view>

#include "platform/office/ExcelSheet.h"

namespace {

// Columns are numbered in base 26 with the letters A to Z as the digits 1 to 26.
constexpr int kLetters = u'Z' - u'A' + 1;

}  // namespace

WideString ExcelColumnLetters(int Col) {
  WideString letters;
  // Each step takes one letter off the right: 28 gives B, then (28 - 1) / 26 = 1 gives A, so the
  // result is AB. A column of 0 or less gives empty text.
  for (; Col > 0; Col = (Col - 1) / kLetters)
    letters.insert(letters.begin(), static_cast<char16_t>(u'A' + (Col - 1) % kLetters));
  return letters;
}

namespace {
// An ASCII letter, in narrow or wide text.
template <typename TChar>
bool IsAsciiLetter(TChar C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

template <typename TChar>
int ColumnNumber(std::basic_string_view<TChar> Letters) {
  int number = 0;
  for (TChar c : Letters) {
    if (c >= 'a' && c <= 'z') c = static_cast<TChar>(c - 'a' + 'A');
    // Stopping once the number passes MaxCols keeps the next multiply from overflowing. Any
    // character that is not a letter gives 0.
    if (c < 'A' || c > 'Z' || number > xl::MaxCols) return 0;
    number = number * kLetters + (c - 'A' + 1);
  }
  return number;
}

template <typename TChar>
bool ParseReference(std::basic_string_view<TChar> Text, int& Row, int& Col) {
  // Anything up to the last '!' is taken as a sheet name and ignored.
  const size_t bang = Text.rfind('!');
  size_t i = bang == Text.npos ? 0 : bang + 1;
  long long number = 0;
  bool digits = false;
  if (i < Text.size() && Text[i] == '$') ++i;
  const size_t lettersStart = i;
  while (i < Text.size() && IsAsciiLetter(Text[i])) ++i;
  const std::basic_string_view<TChar> letters = Text.substr(lettersStart, i - lettersStart);
  if (i < Text.size() && Text[i] == '$') ++i;
  for (; i < Text.size() && Text[i] >= '0' && Text[i] <= '9'; ++i) {
    digits = true;
    number = number * 10 + (Text[i] - '0');
    // Checking at each digit keeps the row from overflowing.
    if (number > xl::MaxRows) return false;
  }
  if (i != Text.size() || (letters.empty() && !digits)) return false;
  Col = letters.empty() ? 0 : ColumnNumber(letters);
  Row = static_cast<int>(number);
  // Letters alone give Row 0 and digits alone give Col 0. $C$12 gives Col 3 and Row 12, while B0
  // fails.
  return (letters.empty() || (Col > 0 && Col <= xl::MaxCols)) && (!digits || Row > 0);
}
}  // namespace

int ExcelColumnNumber(const WideString& Letters) { return ColumnNumber(std::u16string_view(Letters)); }

bool ParseExcelReference(const WideString& Text, int& Row, int& Col) {
  return ParseReference(std::u16string_view(Text), Row, Col);
}

bool ParseExcelReference(std::string_view Text, int& Row, int& Col) { return ParseReference(Text, Row, Col); }
