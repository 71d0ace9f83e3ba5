// Entering and leaving along the parent chain: when the keyboard focus moves, every control it
// leaves hears CM_EXIT and every control it comes into hears CM_ENTER, so that a composite control
// (a grid with its editor, a page control with its pages) is left only when the focus really
// goes out of it.
#include "platform/controls/Control.h"

namespace {

// Counts focus moves, so that a chain a handler interrupted by moving the focus stops there.
int focusMoves = 0;

TWinControl* TopLevelOf(TWinControl* Control) {
  while (Control->GetParent() != nullptr) Control = Control->GetParent();
  return Control;
}

// The child of Outer on the way down to Inner, which lies inside Outer.
TWinControl* ChildTowards(TWinControl* Outer, TWinControl* Inner) {
  TWinControl* step = Inner;
  while (step->GetParent() != Outer) step = step->GetParent();
  return step;
}

}  // namespace

bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* c = Control; c != nullptr; c = c->GetParent()) {
    if (c == this) return true;
  }
  return false;
}

bool TWinControl::FocusArrived() {
  TWinControl* top = TopLevelOf(this);
  if (top->IsDestroying()) return false;
  const int move = ++focusMoves;
  if (top->FEnteredControl == nullptr) top->FEnteredControl = top;
  while (!top->FEnteredControl->ContainsControl(this)) {
    TWinControl* leaving = top->FEnteredControl;
    top->FEnteredControl = leaving->GetParent();
    if (!leaving->IsDestroying()) leaving->Perform(CM_EXIT, 0, 0);
    if (focusMoves != move) return false;
  }
  while (top->FEnteredControl != this) {
    TWinControl* entering = ChildTowards(top->FEnteredControl, this);
    top->FEnteredControl = entering;
    entering->Perform(CM_ENTER, 0, 0);
    if (focusMoves != move) return false;
  }
  return true;
}

void TWinControl::LeaveEnteredChain() {
  if (FParent == nullptr) return;
  TWinControl* top = TopLevelOf(FParent);
  if (ContainsControl(top->FEnteredControl)) top->FEnteredControl = FParent;
}
