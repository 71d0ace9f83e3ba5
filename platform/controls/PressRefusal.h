#pragma once
// A mouse press asks for the keyboard focus before it reaches a control. When a handler of that
// focus move sent the focus elsewhere (an editor that keeps what was typed), the control is not
// pressed, as a button that lost the focus while it went down is not, and the release that ends
// the press does not reach it either. One per control window; only platform code includes this
// header.
class QEvent;
class QWidget;

class TPressRefusal {
 public:
  // Whether Event, to Pressed (the control's window Window or a widget it is made of), must not
  // reach the control.
  bool Refuses(const QWidget* Pressed, const QWidget* Window, const QEvent& Event);

 private:
  bool FRefused = false;
};
