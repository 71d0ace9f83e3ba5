#include "platform/office/ExcelAddress.h"

#include "platform/office/ExcelSheet.h"

namespace {

// Columns are numbered in base 26 with the letters A to Z as the digits 1 to 26.
constexpr int kLetters = u'Z' - u'A' + 1;

}  // namespace

WideString ExcelColumnLetters(int Col) {
  WideString letters;
  for (; Col > 0; Col = (Col - 1) / kLetters)
    letters.insert(letters.begin(), static_cast<char16_t>(u'A' + (Col - 1) % kLetters));
  return letters;
}

int ExcelColumnNumber(const WideString& Letters) {
  int number = 0;
  for (char16_t c : Letters) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c < u'A' || c > u'Z' || number > xl::MaxCols) return 0;
    number = number * kLetters + (c - u'A' + 1);
  }
  return number;
}

bool ParseExcelReference(const WideString& Text, int& Row, int& Col) {
  size_t bang = Text.rfind(u'!');
  size_t i = bang == WideString::npos ? 0 : bang + 1;
  WideString letters;
  long long number = 0;
  bool digits = false;
  if (i < Text.size() && Text[i] == u'$') ++i;
  while (i < Text.size() && ((Text[i] >= u'A' && Text[i] <= u'Z') || (Text[i] >= u'a' && Text[i] <= u'z')))
    letters += Text[i++];
  if (i < Text.size() && Text[i] == u'$') ++i;
  for (; i < Text.size() && Text[i] >= u'0' && Text[i] <= u'9'; ++i) {
    digits = true;
    number = number * 10 + (Text[i] - u'0');
    if (number > xl::MaxRows) return false;
  }
  if (i != Text.size() || (letters.empty() && !digits)) return false;
  Col = letters.empty() ? 0 : ExcelColumnNumber(letters);
  Row = static_cast<int>(number);
  return (letters.empty() || (Col > 0 && Col <= xl::MaxCols)) && (!digits || Row > 0);
}
