#include "platform/office/XmlText.h"

#include "platform/system/TextEncoding.h"

namespace {

// XML text may hold no U+FFFE or U+FFFF.
constexpr char16_t kLastXmlChar = u'\uFFFD';

}  // namespace

std::string XmlText(const WideString& Text) {
  WideString kept;
  kept.reserve(Text.size());
  for (char16_t c : Text)
    if (c >= 0x20 ? c <= kLastXmlChar : c == u'\t' || c == u'\n' || c == u'\r') kept.push_back(c);
  return WideToAnsi(kept);
}
