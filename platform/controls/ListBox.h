#pragma once
// A list of items, one of which may be chosen. Choosing, by the user or by code, runs OnClick.
#include "platform/controls/ItemChoice.h"
#include "platform/controls/StandardControl.h"

class QListWidget;

class TListBox : public TStandardControl {
 public:
  explicit TListBox(TComponent* AOwner);
  AnsiString ClassName() const override { return "TListBox"; }

  TStrings* GetItems() const { return FChoice.GetItems(); }
  void SetItems(TStrings* Value) { FChoice.SetItems(Value); }
  int GetItemIndex() const { return FChoice.GetItemIndex(); }
  void SetItemIndex(int Value);

 protected:
  QWidget* CreateStandardWidget() override;
  void DefaultHandler(TMessage& Message) override;

 private:
  void ShowState();
  void ShowStateIn(QListWidget& List);
  TItemChoice FChoice{[this] { ShowState(); }};
};
