/*
 * Reactivates a window after a popup, then waits until the platform confirms it.
 */
#include "support/Popups.h"

#include <QWidget>

#include "support/Waiting.h"

bool ReactivateAfterPopup(QWidget* Window) {
  if (Window->isActiveWindow()) return true;
  Window->activateWindow();
  // activateWindow only asks; this waits up to kPatienceMs for it to take effect.
  return WaitForActiveWindow(Window);
}
