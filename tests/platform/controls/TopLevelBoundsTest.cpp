// Moving and sizing windows that are shown on their own, as forms and free-standing controls are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/controls/Control.h"
#include "platform/controls/Form.h"

// Once the form is shown and its events are drained, one SetBounds call that changes both position
// and size must raise OnResize exactly once, and the logical size and the Qt widget's size must
// agree.
TEST(TopLevelBoundsTest, ShownFormTakesNewBoundsOnce) {
  TForm form(nullptr);
  form.SetBounds(10, 20, 300, 200);
  form.Show();
  QApplication::processEvents();
  int sizes = 0;
  // The handler is attached only after the first show has been processed, so resizes from the
  // initial layout are not counted.
  form.OnResize = [&](TObject*) { ++sizes; };
  form.SetBounds(40, 50, 320, 240);
  QApplication::processEvents();
  EXPECT_EQ(form.GetWidth(), 320);
  EXPECT_EQ(form.GetHeight(), 240);
  EXPECT_EQ(form.GetHandle()->width(), 320);
  EXPECT_EQ(form.GetHandle()->height(), 240);
  EXPECT_EQ(sizes, 1);
}

// A control with no parent is shown through its Qt widget directly; the SetLeft that follows
// SetBounds must not undo the new size.
TEST(TopLevelBoundsTest, ShownFreeStandingControlTakesNewBounds) {
  TCustomControl control(nullptr);
  control.SetBounds(0, 0, 100, 80);
  control.GetHandle()->show();
  QApplication::processEvents();
  control.SetBounds(30, 40, 150, 90);
  control.SetLeft(35);
  QApplication::processEvents();
  EXPECT_EQ(control.GetWidth(), 150);
  EXPECT_EQ(control.GetHandle()->size(), QSize(150, 90));
}

TEST(TopLevelBoundsTest, AFormsLeftAndTopPlaceItsFrame) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  form.Show();
  QApplication::processEvents();
  QWidget* window = form.GetHandle();
  // Left and Top are compared with the frame geometry, which includes the window's title bar,
  // rather than with the client area.
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(0, 0)) << "the title bar shows";
  EXPECT_EQ(form.GetLeft(), 0);
  EXPECT_EQ(form.GetTop(), 0);
  form.SetBounds(40, 50, 300, 200);
  QApplication::processEvents();
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(40, 50));
  EXPECT_EQ(form.GetLeft(), 40);
  EXPECT_EQ(form.GetTop(), 50);
}
