#pragma once
// Drives a grid the way the window system does: real Qt mouse and wheel events sent to its
// window, the window shown and active so that the grid can take the focus, and a clock that the
// test moves by hand.
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <optional>

#include "grid/core/Tabrix.h"
#include "platform/system/Clock.h"

// Shows the grid as an active top-level window of the given size.
inline QWidget* ShowActive(TTabrix& Grid, int Width = 324, int Height = 89) {
  Grid.SetBounds(0, 0, Width, Height);
  QWidget* widget = Grid.GetHandle();
  widget->show();
  widget->activateWindow();
  QApplication::processEvents();
  return widget;
}

// Client coordinates to window coordinates (the frame lies around the client area).
inline QPointF WindowPoint(TTabrix& Grid, int X, int Y) {
  const TPoint offset = Grid.ClientAreaOffset();
  return QPointF(X + offset.X, Y + offset.Y);
}

inline void SendMouse(TTabrix& Grid, QEvent::Type Type, int X, int Y, Qt::MouseButton Button, Qt::MouseButtons Buttons,
                      Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  QWidget* widget = Grid.GetHandle();
  const QPointF local = WindowPoint(Grid, X, Y);
  QMouseEvent event(Type, local, widget->mapToGlobal(local), Button, Buttons, Modifiers);
  QApplication::sendEvent(widget, &event);
}

inline void Press(TTabrix& Grid, int X, int Y, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  SendMouse(Grid, QEvent::MouseButtonPress, X, Y, Qt::LeftButton, Qt::LeftButton, Modifiers);
}

inline void MoveTo(TTabrix& Grid, int X, int Y) {
  SendMouse(Grid, QEvent::MouseMove, X, Y, Qt::NoButton, Qt::LeftButton);
}

inline void Release(TTabrix& Grid, int X, int Y, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  SendMouse(Grid, QEvent::MouseButtonRelease, X, Y, Qt::LeftButton, Qt::NoButton, Modifiers);
}

inline void Click(TTabrix& Grid, int X, int Y, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  Press(Grid, X, Y, Modifiers);
  Release(Grid, X, Y, Modifiers);
}

inline void DoubleClick(TTabrix& Grid, int X, int Y) {
  Click(Grid, X, Y);
  SendMouse(Grid, QEvent::MouseButtonDblClick, X, Y, Qt::LeftButton, Qt::LeftButton);
  Release(Grid, X, Y);
}

// A wheel event with an angle delta in eighths of a degree, 120 to a notch, as touchpads and
// fine wheels send less: negative turns towards the user (down).
inline void WheelDelta(TTabrix& Grid, int X, int Y, int Delta) {
  QWidget* widget = Grid.GetHandle();
  const QPointF local = WindowPoint(Grid, X, Y);
  QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

// Whole notches of the wheel.
inline void Wheel(TTabrix& Grid, int X, int Y, int Notches) { WheelDelta(Grid, X, Y, 120 * Notches); }

// The middle of a cell, away from the borders that can be dragged.
inline TPoint Inside(TTabrix& Grid, int ACol, int ARow) {
  const TRect r = Grid.CellRect(ACol, ARow);
  return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// Holds the tick count still for the life of the object.
class TTestClock {
 public:
  explicit TTestClock(uint32_t Start) : FTicks(Start) { SetTestTickCount(FTicks); }
  ~TTestClock() { SetTestTickCount(std::nullopt); }
  void Advance(uint32_t Milliseconds) { SetTestTickCount(FTicks += Milliseconds); }

 private:
  uint32_t FTicks;
};
