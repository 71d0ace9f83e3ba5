#pragma once
// A frame with a caption around a column of radio buttons, one per item, of which one may be
// chosen. The group takes the focus as a whole: the arrows choose the item before or after, and
// a click chooses the item clicked. Every change of the choice, by the user or by code, runs
// OnClick.
#include "platform/controls/ItemChoice.h"
#include "platform/controls/StandardControl.h"

class QGroupBox;

class TRadioGroup : public TStandardControl {
 public:
  explicit TRadioGroup(TComponent* AOwner);
  AnsiString ClassName() const override { return "TRadioGroup"; }

  TStrings* GetItems() const { return FChoice.GetItems(); }
  void SetItems(TStrings* Value) { FChoice.SetItems(Value); }
  int GetItemIndex() const { return FChoice.GetItemIndex(); }
  void SetItemIndex(int Value);

 protected:
  QWidget* CreateStandardWidget() override;
  void CaptionChanged() override;
  void DefaultHandler(TMessage& Message) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;

 private:
  void ShowState();
  void ShowStateIn(QGroupBox& Group);
  TItemChoice FChoice{[this] { ShowState(); }};
};
