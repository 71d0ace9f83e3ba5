#pragma once
// Conversions between 8-bit text (UTF-8) and wide text (UTF-16).
#include "platform/system/SysTypes.h"

// 8-bit text to wide text. Bytes that are not valid UTF-8 come from older files written in
// Windows-1252 and are read as such, so no character is lost.
WideString AnsiToWide(const AnsiString& S);
// Wide text to 8-bit text; an unpaired surrogate becomes U+FFFD.
AnsiString WideToAnsi(const WideString& S);
// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(const AnsiString& S);
