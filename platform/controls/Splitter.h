#pragma once
// A thin bar between two aligned controls; dragging it resizes the control it sits against
// (the one aligned to the same edge and placed before it).
#include "platform/controls/Control.h"

class TSplitter : public TWinControl {
 public:
  explicit TSplitter(TComponent* AOwner);
  AnsiString ClassName() const override { return "TSplitter"; }
  int GetMinSize() const { return FMinSize; }
  void SetMinSize(int Value) { FMinSize = Value; }

 protected:
  QWidget* CreateWidget() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  TControl* ResizedControl() const;
  static constexpr int kDefaultMinSize = 30;
  int FMinSize = kDefaultMinSize;
  bool FDragging = false;
  int FDragStartX = 0;
  int FDragStartWidth = 0;
};
