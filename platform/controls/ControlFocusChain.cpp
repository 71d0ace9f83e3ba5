// Entering and leaving along the parent chain: when the keyboard focus moves, every control it
// leaves hears CM_EXIT and every control it comes into hears CM_ENTER, so that a composite control
// (a grid with its editor, a page control with its pages) is left only when the focus really
// goes out of it.
#include <QWidget>

#include "platform/controls/Control.h"
#include "platform/controls/Form.h"
#include "platform/system/ScopeGuards.h"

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
  // Any handler on the way may free, hide or move any control, this one and its form included:
  // the walk goes on only while the move is still this one and both are still there, together.
  const TComponentGuard self(this);
  const TComponentGuard form(top);
  const auto undisturbed = [&] {
    return focusMoves == move && self.Exists() && form.Exists() && top->ContainsControl(this);
  };
  if (top->FEnteredControl == nullptr) top->FEnteredControl = top;
  while (!top->FEnteredControl->ContainsControl(this)) {
    TWinControl* leaving = top->FEnteredControl;
    top->FEnteredControl = leaving->GetParent();
    if (!leaving->IsDestroying()) leaving->Perform(CM_EXIT, 0, 0);
    if (!undisturbed()) return false;
  }
  while (top->FEnteredControl != this) {
    TWinControl* entering = ChildTowards(top->FEnteredControl, this);
    top->FEnteredControl = entering;
    entering->Perform(CM_ENTER, 0, 0);
    if (!undisturbed()) return false;
  }
  return true;
}

void TWinControl::LeaveEnteredChain() {
  if (FParent == nullptr) return;
  TWinControl* top = TopLevelOf(FParent);
  if (ContainsControl(top->FEnteredControl)) top->FEnteredControl = FParent;
}

void TWinControl::PassFocusOn() {
  TForm* form = GetParentForm(this);
  if (form == nullptr || form == this || FKeepingFocus) return;
  TWinControl* focused = form->GetActiveControl();
  if (focused == nullptr || !ContainsControl(focused)) return;
  // This control no longer counts among those that take the focus, nor do the ones inside it.
  if (TWinControl* next = form->FindNextControl(focused, true, true, false)) {
    next->SetFocus();
    return;
  }
  if (QWidget* focus = form->GetHandle()->focusWidget()) focus->clearFocus();
  (void)form->FocusArrived();
}

namespace {

int HidingKeepingFocus = 0;

}  // namespace

void TWinControl::HideKeepingFocus() {
  const TScopedValue<bool> keeping(FKeepingFocus, true);
  const TScopedValue<int> hiding(HidingKeepingFocus, HidingKeepingFocus + 1);
  Hide();
}

bool TWinControl::HidingKeepsFocus() { return HidingKeepingFocus > 0; }
