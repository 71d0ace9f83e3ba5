#include "platform/controls/ControlWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWheelEvent>
#include <optional>

#include "platform/controls/KeyCodes.h"
#include "platform/graphics/QtCanvas.h"

TControlWidgetBridge::TControlWidgetBridge(TWinControl* AControl) : FControl(AControl) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void TControlWidgetBridge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  FPainter = &painter;
  std::optional<TCanvasPainterScope> scope;
  if (auto* custom = dynamic_cast<TCustomControl*>(FControl)) {
    scope.emplace(*custom->GetCanvas(), &painter);
    // The frame first, in window coordinates; then the client area with its origin at (0, 0).
    FControl->Perform(WM_NCPAINT, 1, 0);
    const TPoint offset = FControl->ClientAreaOffset();
    painter.translate(offset.X, offset.Y);
    painter.setClipRect(0, 0, FControl->GetClientWidth(), FControl->GetClientHeight());
  }
  // The background is erased before the control paints, as the window system does.
  FControl->Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(&painter), 0);
  FControl->Perform(WM_PAINT, 0, 0);
  FPainter = nullptr;
}

QPoint TControlWidgetBridge::ClientPoint(const QPoint& WindowPoint) const {
  const TPoint offset = FControl->ClientAreaOffset();
  return WindowPoint - QPoint(offset.X, offset.Y);
}

void TControlWidgetBridge::resizeEvent(QResizeEvent*) {
  if (width() != FControl->GetWidth() || height() != FControl->GetHeight()) {
    FControl->SetBounds(x(), y(), width(), height());
  }
}

void TControlWidgetBridge::moveEvent(QMoveEvent*) {
  if (x() != FControl->GetLeft() || y() != FControl->GetTop()) {
    FControl->SetBounds(x(), y(), FControl->GetWidth(), FControl->GetHeight());
  }
}

void TControlWidgetBridge::showEvent(QShowEvent*) { FControl->ShowingChanged(); }

void TControlWidgetBridge::hideEvent(QHideEvent*) { FControl->ShowingChanged(); }

namespace {

TMouseButton ButtonFromQt(Qt::MouseButton B) {
  if (B == Qt::RightButton) return mbRight;
  if (B == Qt::MiddleButton) return mbMiddle;
  return mbLeft;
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

void TControlWidgetBridge::mousePressEvent(QMouseEvent* Event) {
  const QPoint p = ClientPoint(Event->position().toPoint());
  FControl->MouseDown(ButtonFromQt(Event->button()), ShiftStateFromQt(Event->modifiers(), Event->buttons()),
                      p.x(), p.y());
}

void TControlWidgetBridge::mouseReleaseEvent(QMouseEvent* Event) {
  const QPoint p = ClientPoint(Event->position().toPoint());
  FControl->MouseUp(ButtonFromQt(Event->button()), ShiftStateFromQt(Event->modifiers(), Event->buttons()),
                    p.x(), p.y());
  if (Event->button() == Qt::LeftButton && FControl->FClickEvents && rect().contains(p)) FControl->Click();
}

void TControlWidgetBridge::mouseDoubleClickEvent(QMouseEvent* Event) {
  const QPoint p = ClientPoint(Event->position().toPoint());
  TShiftState shift = ShiftStateFromQt(Event->modifiers(), Event->buttons());
  shift.Include(ssDouble);
  FControl->MouseDown(ButtonFromQt(Event->button()), shift, p.x(), p.y());
  if (Event->button() == Qt::LeftButton && FControl->FClickEvents) FControl->DblClick();
}

void TControlWidgetBridge::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint p = ClientPoint(Event->position().toPoint());
  FControl->MouseMove(ShiftStateFromQt(Event->modifiers(), Event->buttons()), p.x(), p.y());
  // The control chooses the cursor for where the pointer now is.
  FControl->Perform(WM_SETCURSOR, 0, HTCLIENT);
}

void TControlWidgetBridge::wheelEvent(QWheelEvent* Event) {
  const QPoint p = ClientPoint(Event->position().toPoint());
  const TShiftState shift = ShiftStateFromQt(Event->modifiers(), Event->buttons());
  if (Event->angleDelta().y() < 0) {
    FControl->DoMouseWheelDown(shift, Point(p.x(), p.y()));
  } else if (Event->angleDelta().y() > 0) {
    FControl->DoMouseWheelUp(shift, Point(p.x(), p.y()));
  }
  Event->accept();
}

uint16_t TControlWidgetBridge::DeliverKeyDown(TWinControl* Control, uint16_t Key, TShiftState Shift) {
  // A handler in front of the control may take the key before the control sees it.
  if (Control->Perform(CN_KEYDOWN, Key, 0) != 0) return 0;
  Control->Perform(WM_KEYDOWN, Key, 0);
  Control->KeyDown(Key, Shift);
  return Key;
}

void TControlWidgetBridge::keyPressEvent(QKeyEvent* Event) {
  const uint16_t key = VirtualKeyFromQt(Event->key());
  const TShiftState shift = ShiftStateFromQt(Event->modifiers(), Qt::NoButton);
  if (key != 0) DeliverKeyDown(FControl, key, shift);
  // Characters follow the key, as the window system translates them.
  const QString text = Event->text();
  if (key != 0 || !text.isEmpty()) {
    for (QChar c : text) {
      if (c.unicode() >= 0x20 || c == u'\r' || c == u'\b' || c == u'\x1b' || c == u'\t') {
        FControl->Perform(CharacterMessage(Event->modifiers()), c.unicode(), 0);
      }
    }
  }
  Event->accept();
}

void TControlWidgetBridge::keyReleaseEvent(QKeyEvent* Event) {
  uint16_t key = VirtualKeyFromQt(Event->key());
  if (key != 0) FControl->KeyUp(key, ShiftStateFromQt(Event->modifiers(), Qt::NoButton));
}

void TControlWidgetBridge::focusInEvent(QFocusEvent*) {
  FControl->Perform(CM_ENTER, 0, 0);
  FControl->Perform(WM_SETFOCUS, 0, 0);
}

void TControlWidgetBridge::focusOutEvent(QFocusEvent*) {
  FControl->Perform(WM_KILLFOCUS, 0, 0);
  FControl->Perform(CM_EXIT, 0, 0);
}

void TControlWidgetBridge::leaveEvent(QEvent*) { FControl->Perform(CM_MOUSELEAVE, 0, 0); }

void TControlWidgetBridge::timerEvent(QTimerEvent* Event) {
  for (const auto& [id, qtId] : FControl->FTimers) {
    if (qtId == Event->timerId()) {
      FControl->Perform(WM_TIMER, static_cast<intptr_t>(id), 0);
      return;
    }
  }
}
