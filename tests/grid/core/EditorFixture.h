#pragma once
// A grid on a shown, active window with the keyboard focus, as a user would find it: the editor
// opens only in a grid that is the active control. Keys are real key events to the focused widget.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixInplaceEdit.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/system/TextEncoding.h"
#include "support/Waiting.h"

class TFocusedGrid {
 public:
  TFocusedGrid() {
    Grid.SetBounds(0, 0, 420, 260);
    QWidget* window = Grid.GetHandle();
    window->show();
    window->activateWindow();
    (void)WaitForActiveWindow(window);
    Grid.SetFocus();
    QApplication::processEvents();
  }
  // Sends a key to whichever widget has the focus (the grid or its open editor), then lets
  // posted messages run.
  void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Grid.GetHandle();
    QTest::keyClick(target, K, Modifiers);
    QApplication::processEvents();
  }
  // A key with the text the X server gives it: Alt-modified letters and Enter carry text too.
  void KeyWithText(Qt::Key K, Qt::KeyboardModifiers Modifiers, const QString& Text) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Grid.GetHandle();
    QKeyEvent press(QEvent::KeyPress, K, Modifiers, Text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, K, Modifiers, Text);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
  }
  void Type(const char* Text) {
    for (const char* c = Text; *c != 0; ++c) {
      QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Grid.GetHandle();
      QTest::keyClicks(target, QString(QChar(*c)));
      QApplication::processEvents();
    }
  }
  WideString EditorText() { return Grid.GetInplaceEditor()->GetText(); }
  Variant ValueAt(int ACol, int ARow) { return Grid.GetCells(ACol, ARow)->GetValue(); }

  TTabrix Grid{nullptr};
};
