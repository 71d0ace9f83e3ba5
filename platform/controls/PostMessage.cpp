/*
 * Queues a message for a control on a zero-delay Qt timer tied to the control's window, so it runs
 * on a later turn of the event loop.
 */
#include "platform/controls/PostMessage.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/controls/Application.h"
#include "platform/controls/ControlInput.h"

void PostMessage(TWinControl* Target, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  if (Target == nullptr) return;
  // If the window is destroyed first, the guarded pointer becomes null and the call is skipped.
  QPointer<QWidget> window = Target->GetHandle();
  QTimer::singleShot(0, window, [window, Target, Msg, WParam, LParam] {
    if (window.isNull()) return;
    RunGuarded([&] {
      if (Msg == WM_KEYDOWN) {
        TControlInput::KeyDown(Target, static_cast<uint16_t>(WParam), KeyboardShiftState());
      } else {
        Target->Perform(Msg, WParam, LParam);
      }
    });
  });
}
