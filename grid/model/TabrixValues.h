#pragma once
// Spreadsheet error values held in variants, the default alignment of a value, formula text
// upper-casing and the in-place sort the statistics functions use.
#include <cstdint>
#include <vector>

#include "platform/classes/Alignment.h"
#include "platform/system/Variant.h"

// The error codes of the seven spreadsheet error values, with their texts.
constexpr uint32_t kErrorNull = 0x800A07D0;   // "#NULL!"
constexpr uint32_t kErrorDiv0 = 0x800A07D7;   // "#DIV/0!"
constexpr uint32_t kErrorValue = 0x800A07DF;  // "#VALUE!"
constexpr uint32_t kErrorRef = 0x800A07E7;    // "#REF!"
constexpr uint32_t kErrorName = 0x800A07ED;   // "#NAME?"
constexpr uint32_t kErrorNum = 0x800A07F4;    // "#NUM!"
constexpr uint32_t kErrorNA = 0x800A07FA;     // "#N/A"

// True when the variant is an error value; Code then receives its 32-bit code, else it is left.
// (The test without the code is the variant's own VarIsError.)
bool VarIsError(const Variant& Value, uint32_t& Code);
// A variant of the error type holding the code.
Variant ErrorValue(uint32_t Code);

// How a value that is not text aligns when its cell says nothing: empty and Null to the left,
// booleans and error values centred, everything else to the right.
TAlignment DefaultValueAlignment(const Variant& Value);

// Letters a-z outside double-quoted parts become A-Z; every double quote switches in and out.
WideString UpperCaseOutsideQuotes(const WideString& Text);

// Sorts Values[First..Last] ascending in place; equal values may change order.
void QuickSortDoubles(std::vector<double>& Values, int First, int Last);
