/*
 * Converts between a text and its "_xHHHH_" form. EscapedUnitAt recognises one escape at a
 * position, and both public functions walk the text with it. A text without "_x" comes back
 * unchanged.
 */
#include "platform/office/XlsxEscapes.h"

namespace {

// "_x", four hexadecimal digits, "_".
constexpr size_t kEscapeLength = 7;
constexpr size_t kDigitsStart = 2;
constexpr size_t kDigits = 4;
constexpr int kHexBase = 16;
constexpr int kFirstLetterDigit = 10;

int HexDigit(char16_t C) {
  if (C >= u'0' && C <= u'9') return C - u'0';
  if (C >= u'A' && C <= u'F') return C - u'A' + kFirstLetterDigit;
  if (C >= u'a' && C <= u'f') return C - u'a' + kFirstLetterDigit;
  return -1;
}

// The code unit an escape at At names, or -1 when none starts there.
int EscapedUnitAt(const WideString& Text, size_t At) {
  // The length test first keeps every index up to At + 6 inside the text.
  if (At + kEscapeLength > Text.size() || Text[At] != u'_' || Text[At + 1] != u'x' ||
      Text[At + kEscapeLength - 1] != u'_')
    return -1;
  int unit = 0;
  for (size_t i = At + kDigitsStart; i < At + kDigitsStart + kDigits; ++i) {
    const int digit = HexDigit(Text[i]);
    if (digit < 0) return -1;
    // "_x000D_" gives 0 x 16 x 16 x 16 + 0 + 0 + 13 = 13.
    unit = unit * kHexBase + digit;
  }
  return unit;
}

}  // namespace

WideString DecodeXlsxEscapes(const WideString& Text) {
  if (Text.find(u"_x") == WideString::npos) return Text;
  WideString result;
  result.reserve(Text.size());
  for (size_t i = 0; i < Text.size();) {
    const int unit = EscapedUnitAt(Text, i);
    if (unit < 0) {
      result.push_back(Text[i++]);
    } else {
      // Four hexadecimal digits reach at most 0xFFFF, so the unit always fits a char16_t.
      result.push_back(static_cast<char16_t>(unit));
      i += kEscapeLength;
    }
  }
  return result;
}

WideString EscapeXlsxEscapeLookalikes(const WideString& Text) {
  if (Text.find(u"_x") == WideString::npos) return Text;
  WideString result;
  result.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    // "_x0041_" becomes "_x005F_x0041_", which decodes to "_" and then the plain "x0041_".
    if (EscapedUnitAt(Text, i) >= 0) result += u"_x005F";
    result.push_back(Text[i]);
  }
  return result;
}
