#include "platform/controls/ControlEventFilter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

#include "platform/controls/Application.h"
#include "platform/controls/ControlDelivery.h"
#include "platform/controls/ControlInput.h"

TControlEventFilter::TControlEventFilter(QWidget* Widget, TWinControl* Control)
    : QObject(Widget), FWidget(Widget), FControl(Control), FAlive(Control) {
  for (QWidget* part : Widget->findChildren<QWidget*>()) Watch(part);
  Watch(Widget);
}

void TControlEventFilter::Watch(QWidget* Part) {
  FParts.emplace_back(Part);
  Part->installEventFilter(this);
  Part->setAttribute(Qt::WA_NoMousePropagation);
  // Mouse moves reach the control with or without a button held, as the window system sends them.
  Part->setMouseTracking(true);
}

bool TControlEventFilter::IsPart(const QWidget* Widget) const {
  return Widget != nullptr && std::find(FParts.begin(), FParts.end(), Widget) != FParts.end();
}

bool TControlEventFilter::eventFilter(QObject* Watched, QEvent* Event) {
  auto* widget = qobject_cast<QWidget*>(Watched);
  // A disabled widget takes no input: Qt drops it after the filters.
  if (widget == nullptr || !widget->isEnabled()) return false;
  // A widget whose control a handler freed meanwhile is Qt's alone until it is deleted.
  if (!FAlive.Exists()) return false;
  const TControlDelivery delivery(FControl);
  bool taken = false;
  RunGuarded([&] { taken = Deliver(widget, Event); });
  return taken;
}

bool TControlEventFilter::Deliver(QWidget* Watched, QEvent* Event) {
  const auto client = [&](const QPointF& P) { return Watched->mapTo(FWidget, P.toPoint()); };
  switch (Event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(Event);
      if (TControlInput::KeyPress(FControl, *key)) {
        // The widget handles what the control left, and the key goes no further: a key the
        // widget has no use for must not reach the controls around it. An Alt key's text is a
        // menu character, never one to type.
        if (CharacterMessage(key->modifiers()) == WM_SYSCHAR && !key->text().isEmpty()) {
          QKeyEvent untyped(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                            key->nativeModifiers(), QString(), key->isAutoRepeat(), key->count());
          static_cast<QObject*>(Watched)->event(&untyped);
        } else {
          static_cast<QObject*>(Watched)->event(Event);
        }
      }
      Event->accept();
      return true;
    }
    case QEvent::KeyRelease:
      TControlInput::KeyRelease(FControl, *static_cast<QKeyEvent*>(Event));
      static_cast<QObject*>(Watched)->event(Event);
      Event->accept();
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
      if (FPressRefusal.Refuses(Watched, FWidget, *Event)) return true;
      auto* mouse = static_cast<QMouseEvent*>(Event);
      const QPoint p = client(mouse->position());
      TControlInput::Mouse(FControl, *mouse, p, FWidget->rect().contains(p));
      return false;
    }
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(Event);
      TControlInput::Wheel(FControl, *wheel, client(wheel->position()));
      return false;
    }
    case QEvent::FocusIn:
      // The style draws the focus only after keyboard moves; a control here shows it however it
      // came, as the window system's controls do.
      FWidget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
      if (!FHasFocus) {
        FHasFocus = true;
        TControlInput::FocusIn(FControl, static_cast<QFocusEvent*>(Event)->reason());
      }
      return false;
    case QEvent::FocusOut:
      // The focus moving between the parts of the control stays within it; moving into a control
      // placed inside this one (an edit box on a page) leaves it.
      if (FHasFocus && !IsPart(QApplication::focusWidget())) {
        FHasFocus = false;
        TControlInput::FocusOut(FControl, static_cast<QFocusEvent*>(Event)->reason());
      }
      return false;
    case QEvent::Leave:
      if (Watched == FWidget) TControlInput::MouseLeave(FControl);
      return false;
    default: return false;
  }
}
