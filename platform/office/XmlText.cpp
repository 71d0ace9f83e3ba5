#include "platform/office/XmlText.h"

#include <algorithm>
#include <iterator>

#include "platform/system/TextEncoding.h"

namespace {

// XML text may hold no U+FFFE or U+FFFF.
constexpr char16_t kLastXmlChar = u'\uFFFD';

bool XmlHolds(char16_t C) { return C >= 0x20 ? C <= kLastXmlChar : C == u'\t' || C == u'\n' || C == u'\r'; }

}  // namespace

std::string XmlText(const WideString& Text) {
  // Most texts hold nothing to leave out, and are not copied first.
  if (std::all_of(Text.begin(), Text.end(), XmlHolds)) return WideToAnsi(Text);
  WideString kept;
  kept.reserve(Text.size());
  std::copy_if(Text.begin(), Text.end(), std::back_inserter(kept), XmlHolds);
  return WideToAnsi(kept);
}
