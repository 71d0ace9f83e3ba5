#pragma once
// The text a cell shows for its value under its number format.
#include "platform/system/SysTypes.h"
#include "platform/system/Variant.h"

WideString ExcelShownText(const Variant& Value, const WideString& NumberFormat);
// The text of a spreadsheet error value ("#N/A" for 0x800A07FA); empty for other codes.
WideString ExcelErrorText(uint32_t Code);
// The error value a text names; names this sheet does not know give #VALUE!.
Variant ExcelErrorValue(const WideString& Text);
// The number format with each backslash-escaped character as a quoted literal, the form the
// class library's FormatFloat and FormatDateTime read: yyyy\-mm becomes yyyy"-"mm.
WideString QuoteEscapedLiterals(const WideString& NumberFormat);
// The number format as the class library's FormatFloat and FormatDateTime read it: escaped
// characters quoted, a locale tag left out and a currency tag reduced to its symbol
// ([$-409]d\-mmm becomes d"-"mmm, [$€-407] becomes "€"), and a last section for texts left out
// (m/d/yyyy;@ becomes m/d/yyyy).
WideString PortableNumberFormat(const WideString& NumberFormat);
// A format that shows a date or a time (d, m, y, h or s outside quotes and brackets, or an
// elapsed time such as [h], and no digit placeholders), as its first section says.
bool IsExcelDateFormat(const WideString& NumberFormat);
