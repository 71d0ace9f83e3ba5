#pragma once
// The two delimited-text formats of the grid, CSV and tab-delimited text, apart from the grid:
// the field separator of each, the scanner that cuts a text into fields, and the quoting of a
// field for writing.
#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/system/SysTypes.h"

// Mode numbers of the grid's delimited-text operations.
constexpr int kDelimitedCSV = 0;
constexpr int kDelimitedTab = 1;

constexpr WideChar kDelimitedQuote = u'"';

// CSV separates by the locale's list separator ("," when the locale has none); any other mode by
// a tab.
WideChar DelimitedSeparator(int Mode);

// Called once per field with its 0-based column and row in the text.
using TDelimitedFieldSink = std::function<void(int Col, int Row, const WideString& Field)>;

// Cuts the text into fields. A double quote starts quoting anywhere in a field and is not kept;
// inside quotes a doubled quote is one quote, the separator is kept and a line feed becomes CR LF.
// Carriage returns are always dropped. A last record without a line break is complete.
void ScanDelimitedText(const WideString& Text, WideChar Separator, const TDelimitedFieldSink& Store);
// The same over 8-bit text and an ASCII separator, the fields left undecoded; a field's view
// lasts only for the call.
using TDelimitedByteSink = std::function<void(int Col, int Row, std::string_view Field)>;
void ScanDelimitedBytes(std::string_view Text, char Separator, const TDelimitedByteSink& Store);

// The highest column and row the scanner gives a field of the text, -1 for a text without
// fields, and the number of fields it gives.
struct TDelimitedExtent {
  int LastCol = -1;
  int LastRow = -1;
  std::size_t Fields = 0;
};
TDelimitedExtent DelimitedExtent(const WideString& Text, WideChar Separator);
TDelimitedExtent DelimitedExtent(std::string_view Text, char Separator);

// A field as written: CR LF becomes LF, and a text holding a line feed, the separator or a double
// quote is enclosed in double quotes with inner quotes doubled.
WideString DelimitedField(WideString Text, WideChar Separator);
