#pragma once
// Writes a Qt text document as RTF that the reader here (and other RTF readers) read back with
// the same text and formatting.
#include "platform/system/SysTypes.h"

class QTextDocument;

AnsiString WriteRtf(const QTextDocument& Document);
