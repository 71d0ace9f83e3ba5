/*
 * Qt's active window wins; failing that, the main form's window when Application exists and the
 * form shows; else null.
 */
#include "platform/controls/DialogOwner.h"

#include <QApplication>

#include "platform/controls/Application.h"
#include "platform/controls/Form.h"

QWidget* DialogOwnerWindow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  TForm* main = Application != nullptr ? Application->GetMainForm() : nullptr;
  return main != nullptr && main->GetShowing() ? main->GetHandle() : nullptr;
}
