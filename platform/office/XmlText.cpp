#include "platform/office/XmlText.h"

#include "platform/system/TextEncoding.h"

std::string XmlText(const WideString& Text) {
  WideString Kept;
  Kept.reserve(Text.size());
  for (char16_t C : Text)
    if (C >= 0x20 ? C < 0xFFFE : C == u'\t' || C == u'\n' || C == u'\r') Kept.push_back(C);
  return WideToAnsi(Kept);
}
