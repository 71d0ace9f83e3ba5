#pragma once
// The text a cell shows for its value under its number format.
#include "platform/system/SysTypes.h"
#include "platform/system/Variant.h"

WideString ExcelShownText(const Variant& Value, const WideString& NumberFormat);
// A format that shows a date or a time (d, m, y, h or s outside quotes, and no digit placeholders).
bool IsExcelDateFormat(const WideString& NumberFormat);
