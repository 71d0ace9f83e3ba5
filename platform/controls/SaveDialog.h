#pragma once
// The dialog that asks for a file name to save to; with ofOverwritePrompt it asks before an
// existing file is chosen.
#include "platform/controls/OpenDialog.h"

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}
  AnsiString ClassName() const override { return "TSaveDialog"; }
  bool IsSaveDialog() const override { return true; }
};
