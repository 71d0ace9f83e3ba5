#pragma once
// A frame with a caption around related controls.
#include "platform/controls/StandardControl.h"

class TGroupBox : public TStandardControl {
 public:
  explicit TGroupBox(TComponent* AOwner);
  AnsiString ClassName() const override { return "TGroupBox"; }

 protected:
  QWidget* CreateStandardWidget() override;
  void CaptionChanged() override;
};
