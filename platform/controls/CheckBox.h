#pragma once
// A box that is ticked or not. Every change of the tick, by the user or by code, runs OnClick.
#include "platform/controls/StandardControl.h"

class TCheckBox : public TStandardControl {
 public:
  explicit TCheckBox(TComponent* AOwner);
  AnsiString ClassName() const override { return "TCheckBox"; }
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool Value);

 protected:
  QWidget* CreateStandardWidget() override;
  void CaptionChanged() override;

 private:
  bool FChecked = false;
};
