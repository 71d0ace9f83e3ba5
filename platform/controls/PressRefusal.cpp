#include "platform/controls/PressRefusal.h"

#include <QEvent>
#include <QWidget>

bool TPressRefusal::Refuses(const QWidget* Pressed, const QWidget* Window, const QEvent& Event) {
  if (Event.type() == QEvent::MouseButtonPress) {
    // Qt moves the focus only for a press from the window system, and only to a widget that takes
    // it by a click.
    const QWidget* focus = Pressed->window()->focusWidget();
    const bool focusCame = focus != nullptr && (focus == Window || Window->isAncestorOf(focus));
    FRefused = Event.spontaneous() && (Pressed->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus && !focusCame;
    return FRefused;
  }
  if (Event.type() != QEvent::MouseButtonRelease || !FRefused) return false;
  FRefused = false;
  return true;
}
