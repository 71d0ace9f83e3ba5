#pragma once
// Case mapping of single wide characters as the window system does it: every script's letters,
// not only a to z; characters without a case stay as they are.
#include "platform/system/SysTypes.h"

WideChar WideCharUpper(WideChar W);
WideChar WideCharLower(WideChar W);
