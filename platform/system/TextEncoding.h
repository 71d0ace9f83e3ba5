#pragma once
// Conversions between 8-bit text (UTF-8) and wide text (UTF-16).
#include <string_view>

#include "platform/system/SysTypes.h"

// 8-bit text to wide text. Bytes that are not valid UTF-8 come from older files written in
// Windows-1252 and are read as such, so no character is lost.
WideString AnsiToWide(std::string_view S);
// 8-bit text read as UTF-8 (for text known to be valid UTF-8) or else as Windows-1252: a piece of
// a longer text, read the way the whole text was found to need.
WideString AnsiToWide(std::string_view S, bool Utf8);
// The same into Out, whose room is reused: a loader widens a million fields through one buffer.
void AnsiToWideInto(std::string_view S, bool Utf8, WideString& Out);
// AnsiToWide(S) into Out.
void AnsiToWideInto(std::string_view S, WideString& Out);
// Wide text to 8-bit text; an unpaired surrogate becomes U+FFFD.
AnsiString WideToAnsi(const WideString& S);
// True for the first half of a surrogate pair, which a cut after it would leave alone.
bool IsHighSurrogate(char32_t C);
// True when every byte is ASCII, which reads the same in every 8-bit encoding.
bool IsAsciiText(std::string_view S);
// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view S);
