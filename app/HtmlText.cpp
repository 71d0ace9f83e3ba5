#include "app/HtmlText.h"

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
