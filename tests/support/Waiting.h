#pragma once
// Waiting for what the code under test does. Each wait ends as soon as its condition holds, so a
// quiet machine loses nothing to it; its limit is long enough for a machine busy with many builds.
#include <QTest>
#include <QTimer>
#include <QWidget>

constexpr int kPatienceMs = 60000;

// Whether the window became the active one.
inline bool WaitForActiveWindow(QWidget* Window) { return QTest::qWaitForWindowActive(Window, kPatienceMs); }

// Runs the events until a timer of the test's own, due in Ms, has fired. Timers run in the order
// they are due, however late a busy machine runs them, so what a timer of the code due before it
// does has been done by the return.
inline void RunTimersDueWithin(int Ms) {
  QTimer last;
  last.setSingleShot(true);
  last.setTimerType(Qt::PreciseTimer);
  last.start(Ms);
  (void)QTest::qWaitFor([&last] { return !last.isActive(); }, kPatienceMs);
}
