#pragma once
// The date-time pattern of a date's automation text (the text of a date Variant): "tt" for a
// time of day 0, "ddddd" at midnight, else "ddddd tt".
#include "platform/system/SysTypes.h"

AnsiString DateVariantPattern(TDateTime Value);
