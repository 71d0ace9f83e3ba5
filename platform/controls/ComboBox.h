#pragma once
// A box with a list that drops down: csDropDown lets the user type any text as well as choose an
// item, csDropDownList only choose. Text is the typed text, or the chosen item. A change of the
// text or of the chosen item, by the user or by code, runs OnChange.
#include "platform/controls/ItemChoice.h"
#include "platform/controls/StandardControl.h"

class QComboBox;

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TStandardControl {
 public:
  explicit TComboBox(TComponent* AOwner);
  AnsiString ClassName() const override { return "TComboBox"; }

  TStrings* GetItems() const { return FChoice.GetItems(); }
  void SetItems(TStrings* Value) { FChoice.SetItems(Value); }
  int GetItemIndex() const { return FChoice.GetItemIndex(); }
  // Choosing an item makes it the text.
  void SetItemIndex(int Value);
  TComboBoxStyle GetStyle() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  AnsiString GetText() const;
  // The text chooses the item equal to it, if any; in a drop-down list a text that is no item
  // changes nothing.
  void SetText(const AnsiString& Value);

  TNotifyEvent OnChange;

 protected:
  QWidget* CreateStandardWidget() override;
  void DefaultHandler(TMessage& Message) override;

 private:
  void ShowState();
  void ShowStateIn(QComboBox& Box);
  void Change();
  TItemChoice FChoice{[this] { ShowState(); }};
  TComboBoxStyle FStyle = csDropDown;
  // The typed text of a csDropDown box.
  AnsiString FText;
};
