/*
 * Builds the group as a Qt group box holding a button group. The button group makes, relabels and
 * removes radio buttons to match the item list. FChoice holds the items and the chosen index and
 * is given ShowState to repaint the buttons. Button clicks and arrow keys change the choice
 * through FChoice, and Click runs only when the choice actually changes.
 */
#include "platform/controls/RadioGroup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/controls/Application.h"
#include "platform/controls/DefaultSizes.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/QtText.h"

TRadioGroup::TRadioGroup(TComponent* AOwner) : TStandardControl(AOwner) {
  SetBounds(0, 0, kDefaultRadioGroupSize.cx, kDefaultRadioGroupSize.cy);
  SetTabStop(true);
  // The buttons report their own clicks.
  FClickEvents = false;
}

QWidget* TRadioGroup::CreateStandardWidget() {
  auto* group = MakeOwned<QGroupBox>(ToQt(GetCaption()));
  // The buttons refuse the focus, so the box itself takes it by Tab or by click.
  group->setFocusPolicy(Qt::StrongFocus);
  MakeOwned<QVBoxLayout>(group);
  auto* buttons = MakeOwned<QButtonGroup>(group);
  // idClicked carries the id given to addButton, which is the item's index.
  QObject::connect(buttons, &QButtonGroup::idClicked, group, [this](int Id) {
    RunGuarded([&] {
      // Clicking the button that is already chosen changes nothing, so Click does not run.
      if (FChoice.SetItemIndex(Id)) Click();
    });
  });
  ShowStateIn(*group);
  return group;
}

void TRadioGroup::ShowState() {
  if (auto* group = WidgetIfAllocated<QGroupBox>()) ShowStateIn(*group);
}

void TRadioGroup::ShowStateIn(QGroupBox& Group) {
  // The button group is found among the box's children, so no pointer to it is stored.
  auto* buttons = Group.findChild<QButtonGroup*>();
  const QList<QAbstractButton*> shown = buttons->buttons();
  for (int i = 0; i < GetItems()->GetCount(); ++i) {
    // Existing buttons are reused in order and only the missing ones are made; with three buttons
    // shown and five items, two new buttons get ids 3 and 4.
    QAbstractButton* button = i < shown.size() ? shown[i] : nullptr;
    if (button == nullptr) {
      // The group keeps the focus itself; a button only shows the choice and takes clicks.
      button = MakeOwned<QRadioButton>(&Group);
      button->setFocusPolicy(Qt::NoFocus);
      Group.layout()->addWidget(button);
      buttons->addButton(button, i);
    }
    button->setText(ToQt(GetItems()->Get(i)));
  }
  // Buttons past the item count leave the group and are hidden at once; deleteLater leaves their
  // deletion to the event loop.
  for (qsizetype i = GetItems()->GetCount(); i < shown.size(); ++i) {
    buttons->removeButton(shown[i]);
    shown[i]->hide();
    shown[i]->deleteLater();
  }
  // A group with nothing chosen shows every button clear.
  buttons->setExclusive(false);
  for (QAbstractButton* button : buttons->buttons()) {
    const QSignalBlocker quiet(button);
    // Blocking the button's signals keeps these checks made by code from reaching idClicked and
    // Click; with an index of -1 no id matches.
    button->setChecked(buttons->id(button) == GetItemIndex());
  }
  // Exclusive mode is restored so that a user's click unchecks the other buttons.
  buttons->setExclusive(true);
}

void TRadioGroup::SetItemIndex(int Value) {
  // Changes made by code also run OnClick, but only when the index actually changes.
  if (FChoice.SetItemIndex(Value)) Click();
}

void TRadioGroup::CaptionChanged() {
  if (auto* group = WidgetIfAllocated<QGroupBox>()) group->setTitle(ToQt(GetCaption()));
}

void TRadioGroup::KeyDown(uint16_t& Key, TShiftState Shift) {
  TStandardControl::KeyDown(Key, Shift);
  const int count = GetItems()->GetCount();
  if (count == 0) return;
  const int index = GetItemIndex();
  // Up and Left step back, wrapping from the first item, or from no choice, to the last; with 3
  // items, index 0 goes to 2.
  if (Key == VK_UP || Key == VK_LEFT) SetItemIndex(index <= 0 ? count - 1 : index - 1);
  // Down and Right step forward, wrapping from the last item to the first; no choice (-1) goes to
  // 0.
  if (Key == VK_DOWN || Key == VK_RIGHT) SetItemIndex(index < 0 || index == count - 1 ? 0 : index + 1);
}

void TRadioGroup::DefaultHandler(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    // The arrows move the choice within the group; Tab, Enter and Esc go to the form.
    Message.Result = DLGC_WANTARROWS;
    return;
  }
  TStandardControl::DefaultHandler(Message);
}
