#pragma once
// Plain text placed into an HTML page.
#include "platform/system/SysTypes.h"

// The text with "&", "<", ">" and '"' written as character references, so that a runner named
// "<b>Kim" or "Tom & Jo" shows as typed and cannot break the page; apostrophes stay as typed.
AnsiString HtmlEscape(const AnsiString& Text);
