/*
 * Implements the Qt widget that stands for a window control. Paint, timer, geometry and visibility
 * events become the control's messages and calls, while keys, mouse and focus go through
 * TControlInput. FPainter and, for a TCustomControl, the canvas are bound to the paint event's
 * painter only while that event runs. Mouse and wheel positions are turned from widget coordinates
 * into client coordinates before delivery.
 */
#include "platform/controls/ControlWidget.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWheelEvent>
#include <optional>

#include "platform/graphics/QtCanvas.h"
#include "platform/graphics/QtColor.h"

namespace {

// How strongly the face colour covers a disabled control's painting.
constexpr int kDisabledWashAlpha = 128;

}  // namespace

TControlWidgetBridge::TControlWidgetBridge(TWinControl* AControl)
    : TGuardedWidget<QWidget>(AControl), FControl(AControl) {
  // Qt does not clear the area before paintEvent; the WM_ERASEBKGND that paintEvent sends does the
  // erasing.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Text from an input method arrives as typed characters, as the window system sends them.
  setAttribute(Qt::WA_InputMethodEnabled);
  // Moves arrive with no button held too, so the control sees every mouse move.
  setMouseTracking(true);
  // Focus comes both by Tab and by a click.
  setFocusPolicy(Qt::StrongFocus);
}

void TControlWidgetBridge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The painter lives on the stack, so FPainter is reset before returning and ActivePainter is
  // null outside a paint event.
  FPainter = &painter;
  // Declared after the painter so it ends first; only a TCustomControl gets its canvas bound to
  // this painter.
  std::optional<TCanvasPainterScope> scope;
  auto* custom = dynamic_cast<TCustomControl*>(FControl);
  if (custom != nullptr) {
    scope.emplace(*custom->GetCanvas(), &painter);
    // The frame first, in window coordinates; then the client area with its origin at (0, 0).
    FControl->Perform(WM_NCPAINT, 1, 0);
    const TPoint offset = FControl->ClientAreaOffset();
    // With a client offset of (2, 2), client point (0, 0) lands on widget pixel (2, 2), and the
    // clip keeps client painting off the frame.
    painter.translate(offset.X, offset.Y);
    painter.setClipRect(0, 0, FControl->GetClientWidth(), FControl->GetClientHeight());
  }
  // The background is erased before the control paints, as the window system does.
  FControl->Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(&painter), 0);
  FControl->Perform(WM_PAINT, 0, 0);
  // Drawn after WM_PAINT so it covers the control's painting, still in client coordinates.
  if (custom != nullptr && !isEnabled()) PaintDisabledWash(painter);
  FPainter = nullptr;
}

void TControlWidgetBridge::PaintDisabledWash(QPainter& Painter) {
  QColor face = ToQColor(clBtnFace);
  face.setAlpha(kDisabledWashAlpha);
  Painter.fillRect(0, 0, FControl->GetClientWidth(), FControl->GetClientHeight(), face);
}

// With a client offset of (3, 22), window point (10, 30) becomes (7, 8).
QPoint TControlWidgetBridge::ClientPoint(const QPoint& WindowPoint) const {
  const TPoint offset = FControl->ClientAreaOffset();
  return WindowPoint - QPoint(offset.X, offset.Y);
}

// For a top-level widget Qt's geometry() leaves out the frame while pos() includes it.
QRect TControlWidgetBridge::Bounds() const {
  // A window is placed by its frame, as the control's Left and Top place it.
  return isWindow() ? QRect(pos(), size()) : geometry();
}

void TControlWidgetBridge::resizeEvent(QResizeEvent*) {
  const QRect r = Bounds();
  // Only a size that differs from the control's is reported; moveEvent does the same for the
  // position, so bounds the control already holds are not sent back.
  if (r.width() != FControl->GetWidth() || r.height() != FControl->GetHeight()) {
    FControl->WindowBoundsChanged(r.x(), r.y(), r.width(), r.height());
  }
}

void TControlWidgetBridge::moveEvent(QMoveEvent*) {
  const QRect r = Bounds();
  if (r.x() != FControl->GetLeft() || r.y() != FControl->GetTop()) {
    FControl->WindowBoundsChanged(r.x(), r.y(), r.width(), r.height());
  }
}

void TControlWidgetBridge::showEvent(QShowEvent*) { FControl->ShowingChanged(); }

void TControlWidgetBridge::hideEvent(QHideEvent*) { FControl->ShowingChanged(); }

void TControlWidgetBridge::DeliverMouse(QMouseEvent* Event) {
  // An event FPressRefusal refuses reaches neither the client conversion nor the control.
  if (FPressRefusal.Refuses(this, this, *Event)) return;
  const QPoint p = ClientPoint(Event->position().toPoint());
  TControlInput::Mouse(FControl, *Event, p, rect().contains(p));
}

void TControlWidgetBridge::mousePressEvent(QMouseEvent* Event) { DeliverMouse(Event); }

void TControlWidgetBridge::mouseReleaseEvent(QMouseEvent* Event) { DeliverMouse(Event); }

void TControlWidgetBridge::mouseDoubleClickEvent(QMouseEvent* Event) { DeliverMouse(Event); }

void TControlWidgetBridge::mouseMoveEvent(QMouseEvent* Event) { DeliverMouse(Event); }

void TControlWidgetBridge::wheelEvent(QWheelEvent* Event) {
  TControlInput::Wheel(FControl, *Event, ClientPoint(Event->position().toPoint()));
  Event->accept();
}

void TControlWidgetBridge::keyPressEvent(QKeyEvent* Event) {
  TControlInput::KeyPress(FControl, *Event);
  // KeyPress's result is not used here; accepting the event keeps Qt from passing the key to the
  // parent widget.
  Event->accept();
}

void TControlWidgetBridge::keyReleaseEvent(QKeyEvent* Event) { TControlInput::KeyRelease(FControl, *Event); }

void TControlWidgetBridge::inputMethodEvent(QInputMethodEvent* Event) {
  TControlInput::InputMethod(FControl, *Event);
  Event->accept();
}

void TControlWidgetBridge::focusInEvent(QFocusEvent* Event) { TControlInput::FocusIn(FControl, Event->reason()); }

void TControlWidgetBridge::focusOutEvent(QFocusEvent* Event) { TControlInput::FocusOut(FControl, Event->reason()); }

void TControlWidgetBridge::leaveEvent(QEvent*) { TControlInput::MouseLeave(FControl); }

// FTimers pairs the control's timer id with Qt's, searched linearly; a Qt id not found there sends
// nothing.
void TControlWidgetBridge::timerEvent(QTimerEvent* Event) {
  for (const auto& [id, qtId] : FControl->FTimers) {
    if (qtId == Event->timerId()) {
      FControl->Perform(WM_TIMER, static_cast<intptr_t>(id), 0);
      return;
    }
  }
}
