#pragma once
// The mouse resting over a window as a user's does, and the hint windows that show up on screen.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <vector>

#include "support/Waiting.h"

// A mouse move with no button held to Point (in Widget's coordinates).
inline void HoverAt(QWidget* Widget, QPoint Point) {
  QMouseEvent move(QEvent::MouseMove, QPointF(Point), Widget->mapToGlobal(QPointF(Point)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(Widget, &move);
}

// The mouse leaving the widget.
inline void LeaveWidget(QWidget* Widget) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Widget, &leave);
}

// The hint windows shown now.
inline std::vector<QWidget*> ShownHintWindows() {
  std::vector<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && (w->windowFlags() & Qt::WindowType_Mask) == Qt::ToolTip) shown.push_back(w);
  }
  return shown;
}

// The hint windows shown once Count of them show: on a busy machine a hint timer may fire late, so
// a test that waits for a hint to come or go waits for it, not a fixed time.
inline std::vector<QWidget*> WaitForHintWindows(size_t Count) {
  // Whether they came or not, the caller's check of what is returned says what shows.
  static_cast<void>(QTest::qWaitFor([Count] { return ShownHintWindows().size() == Count; }, kPatienceMs));
  return ShownHintWindows();
}

// The window as it shows on screen.
inline QImage Snapshot(QWidget* Window) { return Window->grab().toImage(); }

// How many pixels of the rectangle are dark enough to be text (or a line) drawn in black.
inline int CountDarkPixels(const QImage& Image, const QRect& Area) {
  int count = 0;
  for (int y = Area.top(); y <= Area.bottom(); ++y) {
    for (int x = Area.left(); x <= Area.right(); ++x) {
      if (Image.pixelColor(x, y).lightness() < 128) ++count;
    }
  }
  return count;
}

// How many pixels of the rectangle have exactly the colour.
inline int CountPixels(const QImage& Image, const QRect& Area, QColor Color) {
  int count = 0;
  for (int y = Area.top(); y <= Area.bottom(); ++y) {
    for (int x = Area.left(); x <= Area.right(); ++x) {
      if (Image.pixelColor(x, y).rgb() == Color.rgb()) ++count;
    }
  }
  return count;
}
