#pragma once
// The Qt side of a window control: a widget that turns Qt's events into the control's messages
// and virtual calls. Every event reaches the control under one guard: an exception a handler
// raises is shown by the application object and the event loop goes on. Only platform code
// includes this header.
#include <QEvent>
#include <QWidget>

#include "platform/controls/Application.h"
#include "platform/controls/Control.h"
#include "platform/controls/ControlDelivery.h"
#include "platform/controls/ControlInput.h"
#include "platform/controls/PressRefusal.h"

// Mouse buttons and moves belong to the window they fall on, as the window system delivers them:
// a click that a control's widget leaves unused (a right click in a text box) is no click on the
// control around it. The wheel goes on to the parent, as the window system passes it on.
inline bool StaysWithItsWindow(const QEvent& Event) {
  switch (Event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return true;
    default: return false;
  }
}

// The window of a control: delivers every event of the Qt widget it wraps under the application's
// guard. Once the control is gone (a handler freed it while Qt was still delivering), the widget
// only waits to be deleted.
template <class QtWidget>
class TGuardedWidget : public QtWidget {
 public:
  explicit TGuardedWidget(TWinControl* AControl) : FControl(AControl), FAlive(AControl) {}

 protected:
  bool event(QEvent* Event) override;

 private:
  TWinControl* FControl;
  TComponentGuard FAlive;
};

template <class QtWidget>
bool TGuardedWidget<QtWidget>::event(QEvent* Event) {
  // Past the widget's own handling, which would reach the control: only deferred deletion and
  // the like remain.
  // NOLINTNEXTLINE(bugprone-parent-virtual-call)
  if (!FAlive.Exists()) return QObject::event(Event);
  const TControlDelivery delivery(FControl);
  // An event whose handler raised counts as handled: it must not travel on to the parent.
  bool handled = true;
  RunGuarded([&] { handled = QtWidget::event(Event); });
  if (StaysWithItsWindow(*Event)) {
    Event->accept();
    return true;
  }
  return handled;
}

class TControlWidgetBridge : public TGuardedWidget<QWidget> {
 public:
  explicit TControlWidgetBridge(TWinControl* AControl);

  // The painter of the paint event being handled, for code that draws outside the canvas.
  QPainter* ActivePainter() const { return FPainter; }

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void moveEvent(QMoveEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;
  void inputMethodEvent(QInputMethodEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void timerEvent(QTimerEvent* Event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  // The bounds the control keeps: a window's frame position and client size.
  QRect Bounds() const;
  // Mouse positions are given to the control relative to its client area.
  QPoint ClientPoint(const QPoint& WindowPoint) const;
  void DeliverMouse(QMouseEvent* Event);
  // What no control paints shows that it takes no input.
  void PaintDisabledWash(QPainter& Painter);
  TWinControl* FControl;
  QPainter* FPainter = nullptr;
  TPressRefusal FPressRefusal;
};
