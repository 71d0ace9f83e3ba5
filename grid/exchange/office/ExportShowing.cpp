/*
 * Runs Show; an Exception from it is shown to the user, then rethrown unchanged.
 */
#include "grid/exchange/office/ExportShowing.h"

#include "platform/controls/MessageBox.h"
#include "platform/system/Exceptions.h"

void ShowExportedDocument(const std::function<void()>& Show) {
  try {
    Show();
  } catch (const Exception& e) {
    ShowMessage(e.Message);
    throw;
  }
}
