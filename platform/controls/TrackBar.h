#pragma once
// A slider whose knob stands at Position between Min and Max; the arrows move it by one, Page Up
// and Page Down and clicks beside the knob by PageSize, and the knob may be dragged. Every move,
// by the user or by code, runs OnChange.
#include "platform/controls/StandardControl.h"

class TTrackBar : public TStandardControl {
 public:
  explicit TTrackBar(TComponent* AOwner);
  AnsiString ClassName() const override { return "TTrackBar"; }
  int GetMin() const { return FMin; }
  void SetMin(int Value);
  int GetMax() const { return FMax; }
  void SetMax(int Value);
  int GetPosition() const { return FPosition; }
  // Kept between Min and Max.
  void SetPosition(int Value);
  int GetPageSize() const { return FPageSize; }
  void SetPageSize(int Value);

  TNotifyEvent OnChange;

 protected:
  QWidget* CreateStandardWidget() override;
  void DefaultHandler(TMessage& Message) override;

 private:
  void ShowState();
  static constexpr int kDefaultMax = 10;
  static constexpr int kDefaultPageSize = 2;
  int FMin = 0;
  int FMax = kDefaultMax;
  int FPosition = 0;
  int FPageSize = kDefaultPageSize;
};
