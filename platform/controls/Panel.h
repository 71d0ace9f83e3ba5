#pragma once
// A container with an optional bevel and a centred caption.
#include "platform/controls/StandardControl.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TStandardControl {
 public:
  explicit TPanel(TComponent* AOwner);
  AnsiString ClassName() const override { return "TPanel"; }
  TBevelCut GetBevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);

 protected:
  QWidget* CreateStandardWidget() override;

 private:
  TBevelCut FBevelOuter = bvRaised;
};
