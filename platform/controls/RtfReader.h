#pragma once
// Reads rich text (RTF) into a Qt text document: fonts, colours, character styles, paragraph
// alignment, escapes and Unicode. Whatever the reader does not know is skipped; malformed text
// never fails, it gives what could be read.
#include "platform/system/SysTypes.h"

class QTextDocument;

// Replaces the document's contents with the text and formatting the RTF carries.
void ReadRtf(const AnsiString& Rtf, QTextDocument& Document);
