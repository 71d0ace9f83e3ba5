/*
 * Items join the list from their own constructor through InsertItem and leave it from their
 * destructor through RemoveItem. Each item packs its home collection's address with a listed mark
 * in the address's low bits, so GetCollection turns null once the item is detached. Add builds
 * through the factory and checks the list grew by one; Delete, Clear and the destructor free
 * items. Notifications go through Update and are held back while the update count is above zero;
 * the final EndUpdate sends one for the whole list.
 */
#include "platform/classes/Collection.h"

#include <utility>

#include "platform/system/Exceptions.h"
#include "platform/system/ScopeGuards.h"

TCollectionItem::TCollectionItem(TCollection* ACollection) {
  if (ACollection != nullptr) ACollection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
  if (GetCollection() != nullptr) GetCollection()->RemoveItem(this);
}

void TCollectionItem::SetHomeCollection(TCollection* Collection) {
  static_assert(alignof(TCollection) > kFlagBits, "the marks need the address's low bits");
  // Only the address part is replaced and the marks are kept: with kSpareFlag1 set (FHome 2) and a
  // collection at 0x1000, FHome becomes 0x1002.
  FHome = reinterpret_cast<uintptr_t>(Collection) | (FHome & kFlagBits);
}

int TCollectionItem::GetIndex() const {
  if (GetCollection() == nullptr) return -1;
  return GetCollection()->IndexFromEnd(this);
}

void TCollectionItem::SetIndex(int Value) {
  const int current = GetIndex();
  // A detached item, or a move to where it already is, changes nothing and sends no notification.
  if (current < 0 || current == Value) return;
  TCollection* collection = GetCollection();
  // The limit is the count because the item stays in the list; e.g. A B C, moving B to 2 erases it
  // (A C) and inserts it at 2 (A C B).
  collection->CheckIndex(Value, collection->GetCount());
  auto& items = collection->FItems;
  items.erase(current);
  items.insert(Value, this);
  Changed(true);
}

void TCollectionItem::Changed(bool AllItems) {
  if (GetCollection() != nullptr && GetCollection()->FUpdateCount == 0) {
    // Changed(true) reports the whole list, with a null item.
    GetCollection()->Update(AllItems ? nullptr : this);
  }
}

TCollection::TCollection(TCollectionItemFactory AItemFactory) : FItemFactory(std::move(AItemFactory)) {}

TCollection::~TCollection() { DestroyItems(); }

TCollectionItem* TCollection::Add() {
  if (!FItemFactory) throw EInvalidOperation("Collection has no item class");
  const int countBefore = GetCount();
  // The item's constructor calls InsertItem, which appends it, so a well-made item ends up last
  // and the count grows by exactly one.
  TCollectionItem* item = FItemFactory(this);
  // A factory that did not build the item for this collection would leave the list unchanged.
  if (item == nullptr || item->GetCollection() != this || GetCount() != countBefore + 1) {
    throw EInvalidOperation("Collection item was not created for this collection");
  }
  return item;
}

TCollectionItem* TCollection::Insert(int Index) {
  // The limit is count + 1 so Index may equal the count; e.g. with 3 items, Insert(3) appends and
  // SetIndex(3) returns at once.
  CheckIndex(Index, GetCount() + 1);
  TCollectionItem* item = Add();
  item->SetIndex(Index);
  return item;
}

void TCollection::Delete(int Index) {
  CheckIndex(Index, GetCount());
  // The item's destructor calls RemoveItem, which takes it out of the list and notifies.
  delete std::as_const(FItems)[Index];  // NOLINT(cppcoreguidelines-owning-memory): the collection owns its items
}

void TCollection::Clear() {
  // An empty list returns without any notification.
  if (FItems.empty()) return;
  const TUpdateScope update(*this);
  DestroyItems();
}

TCollectionItem* TCollection::GetItem(int Index) const {
  CheckIndex(Index, GetCount());
  return FItems[Index];
}

void TCollection::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes negative.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) Changed();
}

void TCollection::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TCollection*>(Source);
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Copying into itself would clear the very items being copied.
  if (source == this) return;
  const TUpdateScope update(*this);
  Clear();
  // Each copy is made by this collection's own factory, then takes its state from the source
  // item's Assign.
  for (TCollectionItem* sourceItem : source->FItems) Add()->Assign(sourceItem);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index >= Limit) {
    throw EListError(ListIndexOutOfBounds(Index));
  }
}

TCollectionItem* TCollection::DetachAt(int Index) {
  // Clearing the listed mark makes GetCollection return null, so the freed item's destructor skips
  // RemoveItem and sends nothing.
  TCollectionItem* item = std::as_const(FItems)[Index];
  FItems.erase(Index);
  item->SetItemFlag(TCollectionItem::kListed, false);
  return item;
}

void TCollection::DestroyItems() {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the collection owns its items
  while (!FItems.empty()) delete DetachAt(GetCount() - 1);
}

void TCollection::InsertItem(TCollectionItem* Item) {
  FItems.push_back(Item);
  // The address is set before the mark, because SetHomeCollection keeps the mark bits as they are.
  Item->SetHomeCollection(this);
  Item->SetItemFlag(TCollectionItem::kListed, true);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  const int index = IndexFromEnd(Item);
  // An item already detached returns here with no notification.
  if (index < 0) return;
  FItems.erase(index);
  Item->SetItemFlag(TCollectionItem::kListed, false);
  Changed();
}

// From the end: the item just added, the one most often asked for or removed, is found at once.
int TCollection::IndexFromEnd(const TCollectionItem* Item) const {
  for (int i = GetCount() - 1; i >= 0; --i) {
    if (FItems[i] == Item) return i;
  }
  return -1;
}
