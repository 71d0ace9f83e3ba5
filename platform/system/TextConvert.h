#pragma once
// Strict text conversions of the class library and its small text helpers. The lenient reading
// that automation uses for variants is in VariantTextParse.h.
#include <cstdint>
#include <string_view>

#include "platform/system/SysTypes.h"

// Decimal text of an integer.
AnsiString IntToStr(int64_t Value);
// Upper-case hexadecimal text of an integer, with leading zeros up to Digits.
AnsiString IntToHex(uint64_t Value, int Digits);

// Optional blanks, an optional sign, then either decimal digits or a hexadecimal number after
// "$", "0x" or "0X". Nothing may follow; an empty text, a decimal point, letters and values
// outside the 32-bit range are refused (hexadecimal up to FFFFFFFF wraps to negative).
bool TryStrToInt(const AnsiString& S, int32_t& Value);
bool TryStrToInt64(const AnsiString& S, int64_t& Value);
// Raise EConvertError "'%s' is not a valid integer value".
int32_t StrToInt(const AnsiString& S);
int64_t StrToInt64(const AnsiString& S);

// Optional blanks around an optional sign, digits with at most one locale decimal separator and
// an optional exponent ("1.5E-3"). No thousands separators, no currency symbol.
bool TryStrToFloat(const AnsiString& S, double& Value);
bool TryStrToFloat(const WideString& S, double& Value);
// Reads a number already in the plain form "-123.45e-6" (point as decimal separator, nothing
// else): a value too large to hold fails, one too small to hold is 0.
bool PlainTextToDouble(std::string_view Plain, double& Value);
// The same for the short plain decimals, "-12" or "1234.567" of at most fifteen digits, which it
// reads without the general reader; false for every other text.
bool ReadShortDecimal(std::string_view Plain, double& Value);
// Raises EConvertError "'%s' is not a valid floating point value".
double StrToFloat(const AnsiString& S);

// Characters up to and including the blank removed from the ends.
AnsiString Trim(const AnsiString& S);
AnsiString TrimLeft(const AnsiString& S);
AnsiString TrimRight(const AnsiString& S);
WideString Trim(const WideString& S);
WideString TrimLeft(const WideString& S);
WideString TrimRight(const WideString& S);

// The letters a-z and A-Z only; other characters are kept.
AnsiString UpperCase(const AnsiString& S);
AnsiString LowerCase(const AnsiString& S);
