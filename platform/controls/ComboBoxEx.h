#pragma once
// The extended combo box: a combo box whose items may carry pictures beside their text. Nothing
// here draws pictures; it chooses and types as a combo box does, and code that edits with it
// tells it apart (it asks for the arrows, and its result is its chosen item).
#include "platform/controls/ComboBox.h"

class TComboBoxEx : public TComboBox {
 public:
  using TComboBox::TComboBox;
  AnsiString ClassName() const override { return "TComboBoxEx"; }
};
