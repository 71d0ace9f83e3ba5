#pragma once
// The basic value types the whole program speaks in.
#include <cstdint>
#include <string>

// 8-bit text holds UTF-8: on this platform the 8-bit code page is UTF-8.
using AnsiString = std::string;
// Wide text counts UTF-16 units, as the text functions do.
using WideString = std::u16string;
using WideChar = char16_t;
// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;
