#pragma once
// The items of a control that offers a list to choose from (a combo box, a list box, a radio
// group) and which of them is chosen. The control is told of every change, to show it.
#include <functional>
#include <memory>

#include "platform/classes/StringList.h"

class TItemChoice {
 public:
  // Shown runs after the items or the chosen index changed.
  explicit TItemChoice(std::function<void()> Shown);
  TStrings* GetItems() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  int GetItemIndex() const { return FItemIndex; }
  // An index outside the items chooses none (-1). True when the choice changed.
  bool SetItemIndex(int Value);
  // The chosen item, empty when none is chosen.
  AnsiString GetChosen() const { return FItemIndex < 0 ? AnsiString() : FItems->Get(FItemIndex); }

 private:
  std::unique_ptr<TStringList> FItems = std::make_unique<TStringList>();
  int FItemIndex = -1;
  std::function<void()> FShown;
};
