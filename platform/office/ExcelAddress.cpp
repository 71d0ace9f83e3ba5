#include "platform/office/ExcelAddress.h"

#include "platform/office/ExcelSheet.h"

WideString ExcelColumnLetters(int Col) {
  WideString Letters;
  for (; Col > 0; Col = (Col - 1) / 26) Letters.insert(Letters.begin(), static_cast<char16_t>(u'A' + (Col - 1) % 26));
  return Letters;
}

int ExcelColumnNumber(const WideString& Letters) {
  int Number = 0;
  for (char16_t C : Letters) {
    if (C >= u'a' && C <= u'z') C = static_cast<char16_t>(C - u'a' + u'A');
    if (C < u'A' || C > u'Z' || Number > xl::MaxCols) return 0;
    Number = Number * 26 + (C - u'A' + 1);
  }
  return Number;
}

bool ParseExcelReference(const WideString& Text, int& Row, int& Col) {
  size_t Bang = Text.rfind(u'!');
  size_t I = Bang == WideString::npos ? 0 : Bang + 1;
  WideString Letters;
  long long Number = 0;
  bool Digits = false;
  if (I < Text.size() && Text[I] == u'$') ++I;
  while (I < Text.size() && ((Text[I] >= u'A' && Text[I] <= u'Z') || (Text[I] >= u'a' && Text[I] <= u'z')))
    Letters += Text[I++];
  if (I < Text.size() && Text[I] == u'$') ++I;
  for (; I < Text.size() && Text[I] >= u'0' && Text[I] <= u'9'; ++I) {
    Digits = true;
    Number = Number * 10 + (Text[I] - u'0');
    if (Number > xl::MaxRows) return false;
  }
  if (I != Text.size() || (Letters.empty() && !Digits)) return false;
  Col = Letters.empty() ? 0 : ExcelColumnNumber(Letters);
  Row = static_cast<int>(Number);
  return (Letters.empty() || (Col > 0 && Col <= xl::MaxCols)) && (!Digits || Row > 0);
}
