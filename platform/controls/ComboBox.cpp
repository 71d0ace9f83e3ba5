/*
 * Wraps a Qt combo box around an item choice (FChoice) and, for csDropDown, the typed text FText.
 * Changes from code update the state first and then redraw the whole widget through ShowStateIn,
 * with its signals blocked. Changes from the user arrive through the widget's signals and update
 * the same state. Both paths end in Change, which runs OnChange.
 */
#include "platform/controls/ComboBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/controls/Application.h"
#include "platform/controls/DefaultSizes.h"
#include "platform/controls/QtText.h"

TComboBox::TComboBox(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultComboBoxSize.cx, kDefaultComboBoxSize.cy);
  SetTabStop(true);
  FTextArea = true;
}

QWidget* TComboBox::CreateStandardWidget() {
  auto* box = MakeOwned<QComboBox>();
  // Enter belongs to the form (or the grid editing in the box), never a new item.
  box->setInsertPolicy(QComboBox::NoInsert);
  // The new widget gets the items, the chosen item and the text as they stand.
  ShowStateIn(*box);
  QObject::connect(box, &QComboBox::currentIndexChanged, box, [this](int Index) {
    RunGuarded([&] {
      // When FChoice reports that nothing changed, OnChange is not run.
      if (!FChoice.SetItemIndex(Index)) return;
      FText = FChoice.GetChosen();
      Change();
    });
  });
  QObject::connect(box, &QComboBox::editTextChanged, box, [this](const QString& Text) {
    RunGuarded([&] {
      // A box that is only a list has no typed text to follow, and text that matches FText, such
      // as the echo of setEditText, is not counted as a change.
      if (FStyle != csDropDown || FromQt(Text) == FText) return;
      FText = FromQt(Text);
      Change();
    });
  });
  return box;
}

void TComboBox::ShowState() {
  if (auto* box = WidgetIfAllocated<QComboBox>()) ShowStateIn(*box);
}

void TComboBox::ShowStateIn(QComboBox& Box) {
  // Signals are blocked so that refilling the box does not reach the handlers and run OnChange
  // once for each step.
  const QSignalBlocker quiet(&Box);
  Box.setEditable(FStyle == csDropDown);
  Box.clear();
  for (int i = 0; i < GetItems()->GetCount(); ++i) Box.addItem(ToQt(GetItems()->Get(i)));
  Box.setCurrentIndex(GetItemIndex());
  // Setting the current index also sets the edit text, so the typed text is put back after it.
  if (FStyle == csDropDown) Box.setEditText(ToQt(FText));
}

void TComboBox::SetItemIndex(int Value) {
  if (!FChoice.SetItemIndex(Value)) return;
  FText = FChoice.GetChosen();
  ShowState();
  Change();
}

void TComboBox::SetStyle(TComboBoxStyle Value) {
  FStyle = Value;
  // A change of style resets the text to the chosen item and does not run OnChange.
  FText = FChoice.GetChosen();
  ShowState();
}

AnsiString TComboBox::GetText() const { return FStyle == csDropDown ? FText : FChoice.GetChosen(); }

void TComboBox::SetText(const AnsiString& Value) {
  if (FStyle == csDropDownList) {
    const int index = GetItems()->IndexOf(Value);
    if (index >= 0) SetItemIndex(index);
    return;
  }
  if (Value == FText) return;
  FText = Value;
  // The item equal to the text is the one the arrows step from.
  FChoice.SetItemIndex(GetItems()->IndexOf(Value));
  ShowState();
  Change();
}

void TComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TComboBox::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    // The arrows step through the items; Tab, Enter and Esc go to the form.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    return;
  }
  TStandardControl::DefaultHandler(Message);
}
