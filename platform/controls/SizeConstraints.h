#pragma once
// Limits of a control's size in pixels; 0 means no limit on that side.
#include "platform/classes/Persistent.h"

class TSizeConstraints : public TPersistent {
 public:
  AnsiString ClassName() const override { return "TSizeConstraints"; }
  int GetMaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(int Value) { FMaxHeight = Value; }
  int GetMaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value) { FMaxWidth = Value; }
  int GetMinHeight() const { return FMinHeight; }
  void SetMinHeight(int Value) { FMinHeight = Value; }
  int GetMinWidth() const { return FMinWidth; }
  void SetMinWidth(int Value) { FMinWidth = Value; }
  // A width or height brought within the limits.
  int ConstrainWidth(int Value) const { return Constrain(Value, FMinWidth, FMaxWidth); }
  int ConstrainHeight(int Value) const { return Constrain(Value, FMinHeight, FMaxHeight); }

 private:
  static int Constrain(int Value, int Min, int Max) {
    if (Max > 0 && Value > Max) Value = Max;
    return Value < Min ? Min : Value;
  }
  int FMaxHeight = 0;
  int FMaxWidth = 0;
  int FMinHeight = 0;
  int FMinWidth = 0;
};
