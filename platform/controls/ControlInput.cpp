#include "platform/controls/ControlInput.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstdlib>

#include "platform/controls/Application.h"

namespace {

// The angle delta of one wheel notch, in eighths of a degree.
constexpr int kWheelNotch = 120;

TMouseButton ButtonFromQt(Qt::MouseButton B) {
  if (B == Qt::RightButton) return mbRight;
  if (B == Qt::MiddleButton) return mbMiddle;
  return mbLeft;
}

// Characters the window system hands on as typed ones: printable ones, and Enter, Backspace,
// Esc and Tab.
bool IsTypedChar(QChar C) { return C.unicode() >= 0x20 || C == u'\r' || C == u'\b' || C == u'\x1b' || C == u'\t'; }

// A popup menu takes the keyboard only while it shows, as the window system's menus do: the
// control it was opened over keeps the focus, and neither loses it nor gains it again.
bool IsMenuFocus(Qt::FocusReason Reason) { return Reason == Qt::PopupFocusReason; }

// A key or a mouse button cancels the hint that shows, as a user who acts is done reading it.
void CancelHint() {
  if (Application != nullptr) Application->CancelHint();
}

}  // namespace

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
  TShiftState s;
  s.Assign(ssShift, Modifiers & Qt::ShiftModifier);
  s.Assign(ssCtrl, Modifiers & Qt::ControlModifier);
  s.Assign(ssAlt, Modifiers & Qt::AltModifier);
  s.Assign(ssLeft, Buttons & Qt::LeftButton);
  s.Assign(ssRight, Buttons & Qt::RightButton);
  s.Assign(ssMiddle, Buttons & Qt::MiddleButton);
  return s;
}

TShiftState KeyboardShiftState() { return ShiftStateFromQt(QGuiApplication::keyboardModifiers(), Qt::NoButton); }

uint16_t TControlInput::KeyDown(TWinControl* Control, uint16_t Key, TShiftState Shift) {
  const TComponentGuard alive(Control);
  if (Control->Perform(CN_KEYDOWN, Key, 0) != 0 || !alive.Exists()) return 0;
  return KeyDownNotTaken(Control, Key, Shift);
}

uint16_t TControlInput::KeyDownNotTaken(TWinControl* Control, uint16_t Key, TShiftState Shift) {
  const TComponentGuard alive(Control);
  Control->Perform(WM_KEYDOWN, Key, 0);
  if (!alive.Exists()) return 0;
  Control->KeyDown(Key, Shift);
  return alive.Exists() ? Key : 0;
}

char16_t TControlInput::Char(TWinControl* Control, uint32_t Msg, char16_t Key) {
  TMessage message{Msg, Key, 0, 0};
  Control->Perform(message);
  return static_cast<char16_t>(message.WParam);
}

bool TControlInput::KeyPress(TWinControl* Control, const QKeyEvent& Event) {
  CancelHint();
  // A handler that frees the control ends the key there.
  const TComponentGuard alive(Control);
  const uint16_t key = VirtualKeyFromQt(Event.key());
  bool passed = true;
  if (key != 0) {
    // A key taken before KeyDown (by a handler in front, or the form) types nothing.
    if (Control->Perform(CN_KEYDOWN, key, 0) != 0 || !alive.Exists()) return false;
    passed = KeyDownNotTaken(Control, key, ShiftStateFromQt(Event.modifiers(), Qt::NoButton)) != 0;
  }
  // Characters follow the key, as the window system translates them.
  const uint32_t message = CharacterMessage(Event.modifiers());
  for (QChar c : Event.text()) {
    if (!alive.Exists()) return false;
    if (IsTypedChar(c) && Char(Control, message, c.unicode()) == 0) passed = false;
  }
  return passed && alive.Exists();
}

void TControlInput::KeyRelease(TWinControl* Control, const QKeyEvent& Event) {
  uint16_t key = VirtualKeyFromQt(Event.key());
  if (key != 0) Control->KeyUp(key, ShiftStateFromQt(Event.modifiers(), Qt::NoButton));
}

void TControlInput::InputMethod(TWinControl* Control, const QInputMethodEvent& Event) {
  for (QChar c : Event.commitString()) {
    if (IsTypedChar(c)) Char(Control, WM_CHAR, c.unicode());
  }
}

void TControlInput::Mouse(TWinControl* Control, const QMouseEvent& Event, QPoint Client, bool Inside) {
  switch (Event.type()) {
    case QEvent::MouseButtonPress: MousePress(Control, Event, Client); break;
    case QEvent::MouseButtonDblClick: MouseDoubleClick(Control, Event, Client); break;
    case QEvent::MouseButtonRelease: MouseRelease(Control, Event, Client, Inside); break;
    case QEvent::MouseMove: MouseMove(Control, Event, Client); break;
    default: break;
  }
}

void TControlInput::MousePress(TWinControl* Control, const QMouseEvent& Event, QPoint Client) {
  CancelHint();
  Control->MouseDown(ButtonFromQt(Event.button()), ShiftStateFromQt(Event.modifiers(), Event.buttons()), Client.x(),
                     Client.y());
}

void TControlInput::MouseDoubleClick(TWinControl* Control, const QMouseEvent& Event, QPoint Client) {
  CancelHint();
  TShiftState shift = ShiftStateFromQt(Event.modifiers(), Event.buttons());
  shift.Include(ssDouble);
  const TComponentGuard alive(Control);
  Control->MouseDown(ButtonFromQt(Event.button()), shift, Client.x(), Client.y());
  if (alive.Exists() && Event.button() == Qt::LeftButton && Control->FClickEvents) Control->DblClick();
}

void TControlInput::MouseRelease(TWinControl* Control, const QMouseEvent& Event, QPoint Client, bool Inside) {
  CancelHint();
  const TComponentGuard alive(Control);
  Control->MouseUp(ButtonFromQt(Event.button()), ShiftStateFromQt(Event.modifiers(), Event.buttons()), Client.x(),
                   Client.y());
  if (alive.Exists() && Event.button() == Qt::LeftButton && Control->FClickEvents && Inside) Control->Click();
}

void TControlInput::MouseMove(TWinControl* Control, const QMouseEvent& Event, QPoint Client) {
  const TComponentGuard alive(Control);
  Control->MouseMove(ShiftStateFromQt(Event.modifiers(), Event.buttons()), Client.x(), Client.y());
  if (!alive.Exists()) return;
  // The control chooses the cursor for where the pointer now is.
  Control->Perform(WM_SETCURSOR, 0, HTCLIENT);
  if (Application != nullptr) Application->HintMouseMessage(Control, TPoint{Client.x(), Client.y()});
}

void TControlInput::Wheel(TWinControl* Control, const QWheelEvent& Event, QPoint Client) {
  CancelHint();
  const TShiftState shift = ShiftStateFromQt(Event.modifiers(), Event.buttons());
  const TPoint at{Client.x(), Client.y()};
  // Touchpads and fine wheels send a notch in several smaller steps: they add up, and each whole
  // notch reached, up or down, is one step of the control.
  const TComponentGuard alive(Control);
  Control->FWheelDelta += Event.angleDelta().y();
  while (alive.Exists() && std::abs(Control->FWheelDelta) >= kWheelNotch) {
    const bool down = Control->FWheelDelta < 0;
    Control->FWheelDelta += down ? kWheelNotch : -kWheelNotch;
    if (down) {
      Control->DoMouseWheelDown(shift, at);
    } else {
      Control->DoMouseWheelUp(shift, at);
    }
  }
}

void TControlInput::MouseLeave(TWinControl* Control) {
  Control->Perform(CM_MOUSELEAVE, 0, 0);
  if (Application != nullptr) Application->HintMouseLeave(Control);
}

void TControlInput::FocusIn(TWinControl* Control, Qt::FocusReason Reason) {
  // Windows closing with their form move the focus about; their controls hear nothing of it.
  if (Control->IsDestroying() || IsMenuFocus(Reason)) return;
  // The controls the focus left and came into hear of it first; when one of them sent the focus
  // elsewhere, this control never really had it.
  if (Control->FocusArrived()) Control->Perform(WM_SETFOCUS, 0, 0);
}

void TControlInput::FocusOut(TWinControl* Control, Qt::FocusReason Reason) {
  // CM_EXIT waits for the control that gains the focus: leaving for a control inside this one is
  // no exit.
  if (!Control->IsDestroying() && !IsMenuFocus(Reason)) Control->Perform(WM_KILLFOCUS, 0, 0);
}
