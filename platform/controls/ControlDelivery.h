#pragma once
// An event Qt is delivering to a control's window, counted while it lasts. Any handler the event
// runs may free the control: the control, as it is freed, finds its window still in Qt's hands and
// leaves the window to be deleted once the event is done. Made only for a control that exists;
// only platform code includes this header.
#include "platform/controls/Control.h"

class TControlDelivery {
 public:
  explicit TControlDelivery(TWinControl* Control) : FControl(Control), FAlive(Control) {
    if (FAlive.Exists()) ++FControl->FEventsUnderWay;
  }
  ~TControlDelivery() {
    if (FAlive.Exists()) --FControl->FEventsUnderWay;
  }
  TControlDelivery(const TControlDelivery&) = delete;
  TControlDelivery& operator=(const TControlDelivery&) = delete;

 private:
  TWinControl* FControl;
  TComponentGuard FAlive;
};
