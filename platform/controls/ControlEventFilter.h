#pragma once
// Sits in front of a standard control's ready-made Qt widget (and the parts the widget is made
// of) and hands its keys, characters, mouse and focus to the control as the class library's
// messages before the widget sees them: OnKeyDown, OnKeyPress, OnEnter, OnExit, the mouse events
// and hints work for every standard control, and a handler in front of the control (a grid
// editing in it) may take a key. What the control takes never reaches the widget; input stays
// with the widget it was meant for, never travelling on to the parents. Only platform code
// includes this header.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/controls/PressRefusal.h"

class QWidget;
class TWinControl;

class TControlEventFilter : public QObject {
 public:
  // Installs itself on Widget and on the widgets it is made of.
  TControlEventFilter(QWidget* Widget, TWinControl* Control);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Watch(QWidget* Part);
  // Whether Widget is the control's own widget or one of the widgets it is made of; the windows of
  // controls placed inside this one are none of them.
  bool IsPart(const QWidget* Widget) const;
  // Delivers the event to the control; true when the event is done with, so that it goes no
  // further.
  bool Deliver(QWidget* Watched, QEvent* Event);
  QWidget* FWidget;
  TWinControl* FControl;
  TComponentGuard FAlive;
  std::vector<QPointer<QWidget>> FParts;
  bool FHasFocus = false;
  TPressRefusal FPressRefusal;
};
