#pragma once
// Puts the locale settings back when a test that changed them ends.
#include "platform/system/FormatSettings.h"

class FormatSettingsGuard {
 public:
  FormatSettingsGuard() : FSaved(FormatSettings) {}
  ~FormatSettingsGuard() { FormatSettings = FSaved; }
  FormatSettingsGuard(const FormatSettingsGuard&) = delete;
  FormatSettingsGuard& operator=(const FormatSettingsGuard&) = delete;

 private:
  TFormatSettings FSaved;
};
