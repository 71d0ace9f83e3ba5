#pragma once
// Characters a workbook's texts write as "_xHHHH_": the code unit HHHH in hexadecimal, as the
// file format writes characters XML cannot hold (a carriage return is "_x000D_"). A text that
// itself looks like such an escape has its underscore escaped ("_x005F_x0041_" is "_x0041_").
#include "platform/system/SysTypes.h"

// The text with each escape replaced by the character it names.
WideString DecodeXlsxEscapes(const WideString& Text);
// The text as a workbook keeps it: every run that would read as an escape gets its underscore
// escaped, so that it reads back as itself.
WideString EscapeXlsxEscapeLookalikes(const WideString& Text);
