#include "platform/controls/PostMessage.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "platform/controls/ControlWidget.h"

void PostMessage(TWinControl* Target, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  if (Target == nullptr) return;
  QPointer<QWidget> window = Target->GetHandle();
  QTimer::singleShot(0, window, [window, Target, Msg, WParam, LParam] {
    if (window.isNull()) return;
    if (Msg == WM_KEYDOWN) {
      TControlWidgetBridge::DeliverKeyDown(Target, static_cast<uint16_t>(WParam),
                                           ShiftStateFromQt(QApplication::keyboardModifiers(), Qt::NoButton));
    } else {
      Target->Perform(Msg, WParam, LParam);
    }
  });
}
