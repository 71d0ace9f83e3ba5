#pragma once
// Delivers what the window system reports (keys, characters, mouse, focus) to a window control
// as the class library's messages and virtual calls. The control's own window and the ready-made
// widgets of the standard controls both deliver through here, so every control gets the same
// events, and the application's hints see every mouse move. Only platform code includes this
// header.
#include <QPoint>

#include "platform/controls/Control.h"

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

class TControlInput {
 public:
  // A key going down: CN_KEYDOWN (a handler in front of the control, or the form for a dialog
  // key, may take it), then WM_KEYDOWN and KeyDown. The result is the key KeyDown left: 0 when
  // it was taken.
  static uint16_t KeyDown(TWinControl* Control, uint16_t Key, TShiftState Shift);
  // A character as Msg (WM_CHAR or WM_SYSCHAR); the result is the character the control's
  // handlers left (0 when they took it).
  static char16_t Char(TWinControl* Control, uint32_t Msg, char16_t Key);
  // The key, then the characters it types (unless the key was taken before KeyDown). False when
  // the key or a character was taken, so that the widget under the control must not see it.
  static bool KeyPress(TWinControl* Control, const QKeyEvent& Event);
  static void KeyRelease(TWinControl* Control, const QKeyEvent& Event);
  // Text an input method commits arrives as typed characters.
  static void InputMethod(TWinControl* Control, const QInputMethodEvent& Event);

  // A mouse button pressed, double-clicked or released, or the mouse moved. Client is the point
  // in the control's client coordinates; a left button released Inside the control clicks it.
  static void Mouse(TWinControl* Control, const QMouseEvent& Event, QPoint Client, bool Inside);
  static void Wheel(TWinControl* Control, const QWheelEvent& Event, QPoint Client);
  static void MouseLeave(TWinControl* Control);

  // The keyboard focus came to or left the control's widget for the reason Qt gives.
  static void FocusIn(TWinControl* Control, Qt::FocusReason Reason);
  static void FocusOut(TWinControl* Control, Qt::FocusReason Reason);

 private:
  static void MousePress(TWinControl* Control, const QMouseEvent& Event, QPoint Client);
  static void MouseDoubleClick(TWinControl* Control, const QMouseEvent& Event, QPoint Client);
  static void MouseRelease(TWinControl* Control, const QMouseEvent& Event, QPoint Client, bool Inside);
  static void MouseMove(TWinControl* Control, const QMouseEvent& Event, QPoint Client);
  // WM_KEYDOWN and KeyDown for a key no one took before.
  static uint16_t KeyDownNotTaken(TWinControl* Control, uint16_t Key, TShiftState Shift);
};

// Window-system virtual key code of a Qt key (0 when it has none).
uint16_t VirtualKeyFromQt(int QtKey);
// The message a typed character arrives as: WM_SYSCHAR with Alt held (Ctrl with Alt is the
// keyboard's third level, which types), else WM_CHAR.
uint32_t CharacterMessage(Qt::KeyboardModifiers Modifiers);
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
