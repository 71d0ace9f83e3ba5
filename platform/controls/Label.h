#pragma once
// A line of text on a form; AutoSize fits the control to its caption.
#include "platform/controls/StandardControl.h"

class TLabel : public TStandardControl {
 public:
  explicit TLabel(TComponent* AOwner);
  AnsiString ClassName() const override { return "TLabel"; }

 protected:
  QWidget* CreateStandardWidget() override;
  void CaptionChanged() override;
};
