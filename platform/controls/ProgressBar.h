#pragma once
// A bar that shows how far a long job has come: Position between Min and Max.
#include "platform/controls/StandardControl.h"

class TProgressBar : public TStandardControl {
 public:
  explicit TProgressBar(TComponent* AOwner);
  AnsiString ClassName() const override { return "TProgressBar"; }
  int GetMin() const { return FMin; }
  void SetMin(int Value);
  int GetMax() const { return FMax; }
  void SetMax(int Value);
  int GetPosition() const { return FPosition; }
  // Kept between Min and Max.
  void SetPosition(int Value);
  int GetStep() const { return FStep; }
  void SetStep(int Value) { FStep = Value; }
  // Advances Position by Step.
  void StepIt() { SetPosition(FPosition + FStep); }

 protected:
  QWidget* CreateStandardWidget() override;

 private:
  void ShowState();
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FStep = 10;
};
