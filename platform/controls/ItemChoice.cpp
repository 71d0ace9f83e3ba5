/*
 * Every change reaches the control through FShown: item changes through the list's OnChange, index
 * changes through SetItemIndex.
 */
#include "platform/controls/ItemChoice.h"

#include <utility>

TItemChoice::TItemChoice(std::function<void()> Shown) : FShown(std::move(Shown)) {
  FItems->OnChange = [this](TObject*) {
    // The chosen item may be gone.
    if (FItemIndex >= FItems->GetCount()) FItemIndex = -1;
    FShown();
  };
}

bool TItemChoice::SetItemIndex(int Value) {
  // For example, 5 with three items becomes -1, and then returns false when none was chosen.
  if (Value < 0 || Value >= FItems->GetCount()) Value = -1;
  if (Value == FItemIndex) return false;
  FItemIndex = Value;
  FShown();
  return true;
}
