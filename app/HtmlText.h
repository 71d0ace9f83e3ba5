#pragma once
// Plain text placed into an HTML page.
#include <string_view>

#include "platform/system/SysTypes.h"

// The text with "&", "<", ">" and '"' written as character references, so that a runner named
// "<b>Kim" or "Tom & Jo" shows as typed and cannot break the page; apostrophes stay as typed.
AnsiString HtmlEscape(const AnsiString& Text);
// The same appended to Html, for pages built a line at a time.
void AppendHtmlEscaped(AnsiString& Html, std::string_view Text);

// The header of a page that says it is UTF-8, which is how every page is written. A header that
// declares a character set itself is kept as it is; otherwise the declaration goes right after
// its head tag, or first when it has none, so that a browser that does not guess still shows
// "José" and not "JosÃ©".
AnsiString HeaderDeclaringUtf8(const AnsiString& Header);

// The text as a relative link to a file of that name: every byte but letters, digits and
// "-._~!$&'()*+,;=@" percent-encoded, so blanks, quotes, "#", "?", ":" and non-ASCII names reach
// the file. Put it into an attribute through HtmlEscape.
AnsiString UrlFileName(const AnsiString& Text);
