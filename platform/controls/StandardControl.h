#pragma once
// Base of the standard controls whose window is a ready-made Qt widget (edit, button, label ...):
// the control keeps its state itself, so it works before its window exists; once the window is
// made, caption and font follow the control, and the widget's keys, mouse and focus reach the
// control as messages before the widget sees them.
#include "platform/controls/Control.h"

class TStandardControl : public TWinControl {
 public:
  explicit TStandardControl(TComponent* AOwner);
  AnsiString ClassName() const override { return "TStandardControl"; }

 protected:
  // Makes the Qt widget with the control's current state.
  virtual QWidget* CreateStandardWidget() = 0;
  // The caption changed; a control that shows its caption updates its widget.
  virtual void CaptionChanged() {}
  QWidget* CreateWidget() final;
  void DefaultHandler(TMessage& Message) override;
  // Whether the control is a box the user types or chooses in (edit boxes, lists, calendars): its
  // colour and font colour fill it, and without Ctl3D it is drawn flat, without its frame. The
  // other controls keep the desktop's look.
  bool FTextArea = false;
  // The widget when it exists, else null.
  template <class W>
  W* WidgetIfAllocated() {
    return HandleAllocated() ? static_cast<W*>(GetHandle()) : nullptr;
  }
  template <class W>
  const W* WidgetIfAllocated() const {
    return const_cast<TStandardControl*>(this)->WidgetIfAllocated<W>();
  }
};
