/*
 * Three stateless text transforms for HTML pages: escaping of markup characters, insertion of a
 * UTF-8 charset declaration into a page header, and percent-encoding of a file name for a link.
 * HtmlEscape is AppendHtmlEscaped into a fresh string reserved at the input's size.
 */
#include "app/HtmlText.h"

#include <cctype>
#include <string_view>

#include "platform/system/TextConvert.h"

void AppendHtmlEscaped(AnsiString& Html, std::string_view Text) {
  // Plain runs are copied whole: most texts hold no character that needs a reference.
  size_t plain = 0;
  // plain marks the start of the run not yet copied; for "a&b", at i = 1 "a" then "&amp;" are
  // appended and plain becomes 2.
  for (size_t i = 0; i < Text.size(); ++i) {
    const char* reference = nullptr;
    switch (Text[i]) {
      case '&': reference = "&amp;"; break;
      case '<': reference = "&lt;"; break;
      case '>': reference = "&gt;"; break;
      case '"': reference = "&quot;"; break;
      // Any other character extends the current run and skips the copy below.
      default: continue;
    }
    Html.append(Text.substr(plain, i - plain));
    Html += reference;
    plain = i + 1;
  }
  // The last run; it is empty when the text ends in a special character, and empty input appends
  // nothing.
  Html.append(Text.substr(plain));
}

AnsiString HtmlEscape(const AnsiString& Text) {
  AnsiString html;
  html.reserve(Text.size());
  AppendHtmlEscaped(html, Text);
  return html;
}

AnsiString HeaderDeclaringUtf8(const AnsiString& Header) {
  static const AnsiString kDeclaration = "<meta charset=\"utf-8\">";
  const AnsiString lower = LowerCase(Header);
  // Any "charset", in any case and anywhere in the header, even in visible text, keeps the header
  // unchanged.
  if (lower.find("charset") != AnsiString::npos) return Header;
  constexpr std::string_view kHeadTag = "<head";
  for (size_t tag = lower.find(kHeadTag); tag != AnsiString::npos; tag = lower.find(kHeadTag, tag + 1)) {
    // "<head>" or "<head" with attributes; "<header>" is another tag.
    const size_t after = tag + kHeadTag.size();
    // A "<head" at the very end of the header has no following character and is passed over.
    if (after >= lower.size() || (lower[after] != '>' && std::isspace(static_cast<unsigned char>(lower[after])) == 0)) {
      continue;
    }
    const size_t end = lower.find('>', after);
    // A head tag that never closes stops the search, and the declaration goes first instead.
    if (end == AnsiString::npos) break;
    return Header.substr(0, end + 1) + kDeclaration + Header.substr(end + 1);
  }
  return kDeclaration + "\r\n" + Header;
}

AnsiString UrlFileName(const AnsiString& Text) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  static constexpr std::string_view kKept = "-._~!$&'()*+,;=@";
  AnsiString url;
  url.reserve(Text.size());
  for (const char c : Text) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      kKept.find(c) != std::string_view::npos;
    if (kept) {
      url += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      url += '%';
      // Example: a blank is byte 32, giving digits 2 and 0, so "%20"; the unsigned cast makes a
      // high byte such as 233 give "%E9".
      url += kHexDigits[byte / 16];
      url += kHexDigits[byte % 16];
    }
  }
  return url;
}
