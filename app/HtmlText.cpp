#include "app/HtmlText.h"

#include <string_view>

AnsiString HtmlEscape(const AnsiString& Text) {
  AnsiString html;
  html.reserve(Text.size());
  for (const char c : Text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      default: html += c;
    }
  }
  return html;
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
      url += kHexDigits[byte / 16];
      url += kHexDigits[byte % 16];
    }
  }
  return url;
}
