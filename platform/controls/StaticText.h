#pragma once
// A caption in a window of its own, optionally framed as sunken.
#include "platform/controls/StandardControl.h"

class QLabel;

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

class TStaticText : public TStandardControl {
 public:
  explicit TStaticText(TComponent* AOwner);
  AnsiString ClassName() const override { return "TStaticText"; }
  TStaticBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TStaticBorderStyle Value);

 protected:
  QWidget* CreateStandardWidget() override;
  void CaptionChanged() override;

 private:
  void ApplyBorder(QLabel* Label) const;
  TStaticBorderStyle FBorderStyle = sbsNone;
};
