/*
 * Makes the panel's window a Qt frame and turns the bevel setting into the frame's style. The
 * bevel can be set before or after the window exists.
 */
#include "platform/controls/Panel.h"

#include <QFrame>

#include "platform/controls/DefaultSizes.h"

namespace {

// bvRaised and bvLowered give a raised or a sunken panel frame; bvNone and bvSpace both fall to
// the default, which draws no frame.
void ApplyBevel(QFrame* Frame, TBevelCut Bevel) {
  switch (Bevel) {
    case bvRaised: Frame->setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    case bvLowered: Frame->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    default: Frame->setFrameStyle(QFrame::NoFrame); break;
  }
}

}  // namespace

TPanel::TPanel(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultPanelSize.cx, kDefaultPanelSize.cy);
}

QWidget* TPanel::CreateStandardWidget() {
  auto* frame = MakeOwned<QFrame>();
  ApplyBevel(frame, FBevelOuter);
  return frame;
}

void TPanel::SetBevelOuter(TBevelCut Value) {
  FBevelOuter = Value;
  // Only a window that already exists is restyled here; otherwise CreateStandardWidget reads
  // FBevelOuter when it makes the window.
  if (auto* frame = WidgetIfAllocated<QFrame>()) ApplyBevel(frame, Value);
}
