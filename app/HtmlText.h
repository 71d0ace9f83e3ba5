#pragma once
// Plain text placed into an HTML page.
#include "platform/system/SysTypes.h"

// The text with "&", "<", ">" and '"' written as character references, so that a runner named
// "<b>Kim" or "Tom & Jo" shows as typed and cannot break the page; apostrophes stay as typed.
AnsiString HtmlEscape(const AnsiString& Text);

// The text as a relative link to a file of that name: every byte but letters, digits and
// "-._~!$&'()*+,;=@" percent-encoded, so blanks, quotes, "#", "?", ":" and non-ASCII names reach
// the file. Put it into an attribute through HtmlEscape.
AnsiString UrlFileName(const AnsiString& Text);
