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

QImage RenderOver(TWinControl& Control, const QImage& Before) {
  QImage image = Before;
  Control.GetHandle()->render(&image);
  return image;
}

TEST(EraseBackground, WhatAControlLeavesUnpaintedShowsItsColour) {
  TSquareControl control(nullptr);
  control.SetBounds(0, 0, 60, 40);
  control.SetColor(clYellow);
  QImage stale(60, 40, QImage::Format_RGB32);
  stale.fill(Qt::magenta);
  const QImage image = RenderOver(control, stale);
  EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(30, 20)), QColor(Qt::yellow));
  EXPECT_EQ(QColor(image.pixel(59, 39)), QColor(Qt::yellow));
}

TEST(EraseBackground, AWindowWithoutPaintingOfItsOwnShowsItsColour) {
  TWinControl control(nullptr);
  control.SetBounds(0, 0, 30, 20);
  control.SetColor(clBlue);
  QImage stale(30, 20, QImage::Format_RGB32);
  stale.fill(Qt::magenta);
  const QImage image = RenderOver(control, stale);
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
  QImage stale(60, 40, QImage::Format_RGB32);
  stale.fill(Qt::magenta);
  const QImage image = RenderOver(control, stale);
  EXPECT_EQ(QColor(image.pixel(30, 20)), QColor(Qt::magenta));
}

}  // namespace
