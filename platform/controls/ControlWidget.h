#pragma once
// The Qt side of a window control: a widget that turns Qt's events into the control's messages
// and virtual calls. Only platform code includes this header.
#include <QWidget>

#include "platform/controls/Control.h"

class TControlWidgetBridge : public QWidget {
 public:
  explicit TControlWidgetBridge(TWinControl* AControl);
  TWinControl* Control() const { return FControl; }

  // The painter of the paint event being handled, for code that draws outside the canvas.
  QPainter* ActivePainter() const { return FPainter; }
  // A key press as the window system reports it: WM_KEYDOWN, then the control's KeyDown; Key is
  // what KeyDown left (0 when it handled the key).
  static uint16_t DeliverKeyDown(TWinControl* Control, uint16_t Key, TShiftState Shift);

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
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void timerEvent(QTimerEvent* Event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  // Mouse positions are given to the control relative to its client area.
  QPoint ClientPoint(const QPoint& WindowPoint) const;
  TWinControl* FControl;
  QPainter* FPainter = nullptr;
};

// Window-system virtual key code of a Qt key (0 when it has none).
uint16_t VirtualKeyFromQt(int QtKey);
// The message a typed character arrives as: WM_SYSCHAR with Alt held (Ctrl with Alt is the
// keyboard's third level, which types), else WM_CHAR.
uint32_t CharacterMessage(Qt::KeyboardModifiers Modifiers);
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
