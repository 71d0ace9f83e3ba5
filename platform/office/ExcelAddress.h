#pragma once
// A1 addresses as the spreadsheet server reads and writes them: column letters, "$" marks and
// an optional sheet prefix up to "!".
#include <string_view>

#include "platform/system/SysTypes.h"

WideString ExcelColumnLetters(int Col);
// "C" -> 3; 0 for anything that is not letters A-Z (either case).
int ExcelColumnNumber(const WideString& Letters);
// One reference: false when it is neither a cell ("B2"), a whole column ("B") nor a whole row
// ("2"); a missing part answers 0.
bool ParseExcelReference(const WideString& Text, int& Row, int& Col);
// The same for the narrow text of a file.
bool ParseExcelReference(std::string_view Text, int& Row, int& Col);
