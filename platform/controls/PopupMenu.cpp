/*
 * Keeps menu items as a tree, with a parent link in each item and a child list in each parent.
 * Popup builds a fresh Qt menu from the top-level items each time and wires each action back to
 * its item's Click.
 */
#include "platform/controls/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "platform/controls/Application.h"

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Unlinks the item in both directions, so neither its parent nor its children keep a pointer to
  // it.
  if (FParentItem != nullptr) FParentItem->Remove(this);
  for (TMenuItem* item : FItems) item->FParentItem = nullptr;
}

int TMenuItem::GetMenuIndex() const {
  if (FParentItem == nullptr) return -1;
  const auto& siblings = FParentItem->FItems;
  // Finds this item among its siblings; Add and Remove keep the parent link and the sibling list
  // in step.
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void TMenuItem::Add(TMenuItem* Item) {
  // An item has at most one parent, so adding it elsewhere first takes it out of its old list.
  if (Item->FParentItem != nullptr) Item->FParentItem->Remove(Item);
  FItems.push_back(Item);
  Item->FParentItem = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  Item->FParentItem = nullptr;
}

void TMenuItem::Click() {
  // A disabled item ignores clicks, including those made from code.
  if (FEnabled && OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

void TPopupMenu::Popup(int X, int Y) {
  // OnPopup runs before the menu is built, so it can still change captions and enabled states.
  if (OnPopup) OnPopup(this);
  QMenu menu;
  for (int i = 0; i < FItems->GetCount(); ++i) {
    TMenuItem* item = FItems->GetItems(i);
    if (item->IsLine()) {
      menu.addSeparator();
      continue;
    }
    QString caption = QString::fromStdString(item->GetCaption());
    QAction* action = menu.addAction(caption);
    action->setEnabled(item->GetEnabled());
    // The click runs inside the menu's own event handling, which an exception must not cross.
    QObject::connect(action, &QAction::triggered, [item] { RunGuarded([item] { item->Click(); }); });
  }
  // exec blocks until the menu closes; the menu and its actions are destroyed when Popup returns.
  menu.exec(QPoint(X, Y));
}
