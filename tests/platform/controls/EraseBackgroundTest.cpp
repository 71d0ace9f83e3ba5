#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/controls/Control.h"
#include "platform/graphics/Canvas.h"

namespace {

// A control that paints only a small square of its own.
class TSquareControl : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override {
    GetCanvas()->GetBrush()->SetColor(clRed);
    GetCanvas()->FillRect(Rect(0, 0, 10, 10));
  }
};

// Paints the control over an image that still shows something else (magenta), as a screen would.
QImage RenderOverStale(TWinControl& Control) {
  QImage image(Control.GetWidth(), Control.GetHeight(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  Control.GetHandle()->render(&image);
  return image;
}

TEST(EraseBackground, WhatAControlLeavesUnpaintedShowsItsColour) {
  TSquareControl painting(nullptr);
  painting.SetBounds(0, 0, 60, 40);
  painting.SetColor(clYellow);
  QImage image = RenderOverStale(painting);
  EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(30, 20)), QColor(Qt::yellow));
  EXPECT_EQ(QColor(image.pixel(59, 39)), QColor(Qt::yellow));
  // A window without painting of its own shows nothing but its colour.
  TWinControl plain(nullptr);
  plain.SetBounds(0, 0, 30, 20);
  plain.SetColor(clBlue);
  image = RenderOverStale(plain);
  EXPECT_EQ(QColor(image.pixel(15, 10)), QColor(Qt::blue));
}

TEST(EraseBackground, AControlThatAnswersTheEraseKeepsWhatWasThere) {
  class TSelfErasing : public TSquareControl {
   public:
    using TSquareControl::TSquareControl;

   protected:
    void WndProc(TMessage& Message) override {
      if (Message.Msg == WM_ERASEBKGND) {
        Message.Result = 1;
        return;
      }
      TSquareControl::WndProc(Message);
    }
  };
  TSelfErasing control(nullptr);
  control.SetBounds(0, 0, 60, 40);
  const QImage image = RenderOverStale(control);
  EXPECT_EQ(QColor(image.pixel(30, 20)), QColor(Qt::magenta));
}

}  // namespace
