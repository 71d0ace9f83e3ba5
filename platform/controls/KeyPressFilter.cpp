/*
 * Only key presses are filtered. Each is reduced to one character, with Enter as CR, and handed to
 * FOnKey. The event is swallowed when the handler sets that character to 0.
 */
#include "platform/controls/KeyPressFilter.h"

#include <QKeyEvent>

#include "platform/controls/Application.h"

bool TKeyPressFilter::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress) return QObject::eventFilter(Watched, Event);
  auto* keyEvent = static_cast<QKeyEvent*>(Event);
  char16_t key = 0;
  if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter) {
    key = u'\r';
  } else if (!keyEvent->text().isEmpty()) {
    key = keyEvent->text().at(0).unicode();
  }
  if (key == 0) return false;
  RunGuarded([&] { FOnKey(key); });
  return key == 0;
}
