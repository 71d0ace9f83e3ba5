#include "platform/controls/ListBox.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "platform/controls/Application.h"
#include "platform/controls/DefaultSizes.h"
#include "platform/controls/QtText.h"

TListBox::TListBox(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultListBoxSize.cx, kDefaultListBoxSize.cy);
  SetTabStop(true);
  FTextArea = true;
  // The widget reports its own choices, from the mouse and from the keyboard alike.
  FClickEvents = false;
}

QWidget* TListBox::CreateStandardWidget() {
  auto* list = MakeOwned<QListWidget>();
  ShowStateIn(*list);
  QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int Row) {
    RunGuarded([&] {
      if (FChoice.SetItemIndex(Row)) Click();
    });
  });
  return list;
}

void TListBox::ShowState() {
  if (auto* list = WidgetIfAllocated<QListWidget>()) ShowStateIn(*list);
}

void TListBox::ShowStateIn(QListWidget& List) {
  const QSignalBlocker quiet(&List);
  List.clear();
  for (int i = 0; i < GetItems()->GetCount(); ++i) List.addItem(ToQt(GetItems()->Get(i)));
  List.setCurrentRow(GetItemIndex());
}

void TListBox::SetItemIndex(int Value) {
  if (FChoice.SetItemIndex(Value)) Click();
}

void TListBox::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    // The arrows move through the items; Tab, Enter and Esc go to the form.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    return;
  }
  TStandardControl::DefaultHandler(Message);
}
