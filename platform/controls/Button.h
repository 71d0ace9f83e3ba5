#pragma once
// A push button; pressing it runs OnClick. The mouse, Space and Enter press it while it has the
// focus.
#include "platform/controls/StandardControl.h"

class TButton : public TStandardControl {
 public:
  explicit TButton(TComponent* AOwner);
  AnsiString ClassName() const override { return "TButton"; }
  // Presses the button from code, as a click does.
  using TStandardControl::Click;

 protected:
  QWidget* CreateStandardWidget() override;
  void CaptionChanged() override;
  void DefaultHandler(TMessage& Message) override;
};
