#pragma once
// The texts of the seven spreadsheet error values.
#include <cstdint>

#include "platform/system/SysTypes.h"

// "#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!" or "#N/A"; empty for any other code.
WideString ErrorValueText(uint32_t Code);
