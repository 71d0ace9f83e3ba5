/*
 * Tests the base control classes through a subclass that counts its Paint calls and records every
 * message passing through WndProc. The tests use it to check four things: font and colour changes
 * arrive as messages, the widget is created only on the first GetHandle and renders through the
 * canvas, alTop and alClient children lay out in their parent and follow its resizes, and a popup
 * menu freed while assigned is no longer reported by the control.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "platform/controls/Control.h"
#include "platform/controls/PopupMenu.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"

namespace {

class TPaintedControl : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  int Paints = 0;
  std::vector<uint32_t> Messages;

 protected:
  void Paint() override {
    ++Paints;
    GetCanvas()->GetBrush()->SetColor(clRed);
    GetCanvas()->FillRect(Rect(0, 0, 10, 10));
  }
  // Each message is recorded before it is passed on, so messages the base class handles are
  // counted too.
  void WndProc(TMessage& Message) override {
    Messages.push_back(Message.Msg);
    TCustomControl::WndProc(Message);
  }
};

TEST(Control, FontAndColourChangesArriveAsMessages) {
  TPaintedControl control(nullptr);
  // Clearing here leaves only the messages caused by the calls below.
  control.Messages.clear();
  control.GetFont()->SetSize(14);
  control.SetColor(clBlue);
  // Setting the same colour a second time must send no second CM_COLORCHANGED, which the count of
  // 1 below checks.
  control.SetColor(clBlue);
  EXPECT_EQ(std::count(control.Messages.begin(), control.Messages.end(), CM_FONTCHANGED), 1);
  EXPECT_EQ(std::count(control.Messages.begin(), control.Messages.end(), CM_COLORCHANGED), 1);
  // With no override for WM_ERASEBKGND, Perform returns the base WndProc's answer to the erase, 1.
  EXPECT_EQ(control.Perform(WM_ERASEBKGND, 0, 0), 1);
}

TEST(Control, WidgetIsMadeOnDemandAndPaintsThroughTheCanvas) {
  TPaintedControl control(nullptr);
  control.SetBounds(0, 0, 40, 30);
  // SetBounds alone creates no widget; the first GetHandle does, already at the size set.
  EXPECT_FALSE(control.HandleAllocated());
  QWidget* widget = control.GetHandle();
  ASSERT_TRUE(control.HandleAllocated());
  EXPECT_EQ(widget->width(), 40);
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  widget->render(&image);
  EXPECT_EQ(control.Paints, 1);
  // (5,5) lies in the 10x10 square Paint fills red; (20,20) lies outside it and keeps the white
  // the image was filled with.
  EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(20, 20)), QColor(Qt::white));
}

TEST(Control, ChildrenAlignInTheParent) {
  TWinControl parent(nullptr);
  parent.SetBounds(0, 0, 200, 100);
  auto* top = MakeOwned<TWinControl>(&parent);
  top->SetHeight(20);
  top->SetAlign(alTop);
  top->SetParent(&parent);
  auto* rest = MakeOwned<TWinControl>(&parent);
  rest->SetAlign(alClient);
  rest->SetParent(&parent);
  // alTop takes the full width at its own height of 20, and alClient fills what is left, so a
  // 200x100 parent gives rest the band from y 20 to 100.
  EXPECT_EQ(top->GetBoundsRect(), Rect(0, 0, 200, 20));
  EXPECT_EQ(rest->GetBoundsRect(), Rect(0, 20, 200, 100));
  // Resizing the parent re-aligns its children with no further call.
  parent.SetBounds(0, 0, 300, 120);
  EXPECT_EQ(rest->GetBoundsRect(), Rect(0, 20, 300, 120));
}

TEST(Control, FreedPopupMenuIsForgotten) {
  TWinControl control(nullptr);
  auto menu = std::make_unique<TPopupMenu>(nullptr);
  control.SetPopupMenu(menu.get());
  // Freeing the menu must clear the control's pointer to it, or GetPopupMenu would return a freed
  // object.
  menu.reset();
  EXPECT_EQ(control.GetPopupMenu(), nullptr);
}

}  // namespace
