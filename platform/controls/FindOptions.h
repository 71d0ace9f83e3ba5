#pragma once
// The options of the find and replace dialogs, in the class library's member order.
#include <cstdint>

#include "platform/system/Set.h"

enum TFindOption {
  frDown,
  frFindNext,
  frHideMatchCase,
  frHideWholeWord,
  frHideUpDown,
  frMatchCase,
  frDisableMatchCase,
  frDisableUpDown,
  frDisableWholeWord,
  frReplace,
  frReplaceAll,
  frWholeWord,
  frShowHelp
};
using TFindOptions = Set<TFindOption, uint16_t>;
