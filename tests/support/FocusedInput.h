#pragma once
// A form on screen as a user finds it, and keys that go where the keyboard focus is, as a
// user's keys do.
#include <QApplication>
#include <QTest>

#include "platform/controls/Form.h"
#include "support/Waiting.h"

// Shows the form as the active window.
inline void ShowActiveForm(TForm& Form) {
  Form.Show();
  QWidget* window = Form.GetHandle();
  window->activateWindow();
  (void)WaitForActiveWindow(window);
}

// The widget with the keyboard focus, else the active window.
inline QWidget* KeyTarget() {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus : QApplication::activeWindow();
}

// One key, then the messages it posted run.
inline void KeyToFocus(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  QTest::keyClick(KeyTarget(), Key, Modifiers);
  QApplication::processEvents();
}

// One character at a time: the first may move the focus (into a grid's editor).
inline void TypeToFocus(const char* Text) {
  for (const char* c = Text; *c != 0; ++c) {
    QTest::keyClicks(KeyTarget(), QString(QChar(*c)));
    QApplication::processEvents();
  }
}
