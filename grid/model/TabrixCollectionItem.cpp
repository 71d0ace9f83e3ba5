/*
 * Keeps the store informed of what its items do. Hiding or showing an item updates the store's
 * hidden count and hidden IDs, and a changed key makes the store drop the sort keys it keeps
 * beside its items. A freed item first shows itself again and then leaves the list by a key
 * search. The cell item adds a second key and spans that the cell store keeps for it, and it
 * leaves the span list before the item list.
 */
#include "grid/model/TabrixCollectionItem.h"

#include "grid/model/TabrixDualCollection.h"

TTabrixCollectionItem::TTabrixCollectionItem(TTabrixCollection* ACollection) : TCollectionItem(ACollection) {}

TTabrixCollection* TTabrixCollectionItem::GetTabrixCollection() const {
  return static_cast<TTabrixCollection*>(GetHomeCollection());
}

TTabrixCollectionItem::~TTabrixCollectionItem() {
  // Runs first, so that HiddenIDRemoved is told the ID the item still carries.
  Unhide();
  // At design time the base destructor removes the item with its change notification.
  if (GetCollection() != nullptr && !GetTabrixCollection()->IsDesigning()) {
    int index = 0;
    TTabrixCollectionItem* found = nullptr;
    // Whether the search finds the item does not matter: index is only where DetachListedItem
    // looks first.
    GetTabrixCollection()->FindItemID(FID, index, found);
    GetTabrixCollection()->DetachListedItem(this, index);
  }
}

void TTabrixCollectionItem::Hide() {
  // The early return keeps a second Hide from counting the item twice in the store's hidden count.
  if (GetHidden()) return;
  SetItemFlag(kHiddenFlag, true);
  GetTabrixCollection()->HiddenIDAdded(FID);
}

void TTabrixCollectionItem::Unhide() {
  if (!GetHidden()) return;
  SetItemFlag(kHiddenFlag, false);
  GetTabrixCollection()->HiddenIDRemoved(FID);
}

void TTabrixCollectionItem::KeyChanged() {
  if (GetTabrixCollection() != nullptr) GetTabrixCollection()->ForgetSortKeys();
}

void TTabrixCollectionItem::HiddenIDChanged() {
  // Only marks the IDs stale, so a walk that renumbers many hidden items pays for a single
  // rebuild. The kept visible range is dropped because its numbers may no longer match.
  GetTabrixCollection()->FHiddenIDsStale = true;
  GetTabrixCollection()->FKeptAbsolute.clear();
}

int TTabrixCollectionItem::GetVisibleIndex() const {
  return GetHidden() ? -1 : GetTabrixCollection()->AbsoluteToVisible(FID);
}

int TTabrixCollectionItem::GetHiddenIndex() const {
  return GetHidden() ? GetTabrixCollection()->AbsoluteToHidden(FID) : -1;
}

void TTabrixCollectionItem::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TTabrixCollectionItem*>(Source);
  if (source == nullptr) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetID(source->FID);
  // Runs after SetID, so the store records the hidden ID that was just copied.
  if (source->GetHidden()) {
    Hide();
  } else {
    Unhide();
  }
}

TTabrixDualCollectionItem::TTabrixDualCollectionItem(TTabrixDualCollection* ACollection)
    : TTabrixCollectionItem(ACollection) {}

TTabrixDualCollectionItem::~TTabrixDualCollectionItem() {
  TTabrixDualCollection* collection = GetDualCollection();
  // Leaves the span list first, while the item's keys and spans still name the tiles it was
  // entered in.
  if (IsSpanning()) collection->LeaveSpanList(this);
  if (GetCollection() != nullptr && !collection->IsDesigning()) {
    int index = 0;
    TTabrixDualCollectionItem* found = nullptr;
    collection->FindItemID(GetID(), FID2, found, index);
    collection->DetachListedItem(this, index);
  }
}

// Only reached while IsSpanning holds, and StoreSpan sets that flag together with the item's entry
// in FSpans.
const TTabrixItemSpans& TTabrixDualCollectionItem::StoredSpans() const { return GetDualCollection()->FSpans.at(this); }

TTabrixDualCollection* TTabrixDualCollectionItem::GetDualCollection() const {
  // The constructor only accepts a dual collection.
  return static_cast<TTabrixDualCollection*>(GetTabrixCollection());
}

void TTabrixDualCollectionItem::SetSpanID1(uint16_t Value) {
  GetDualCollection()->GrowOrShrinkSpan(this, TGridAxis::Col, Value);
}

void TTabrixDualCollectionItem::SetSpanID2(uint16_t Value) {
  GetDualCollection()->GrowOrShrinkSpan(this, TGridAxis::Row, Value);
}

void TTabrixDualCollectionItem::Assign(TPersistent* Source) {
  TTabrixCollectionItem::Assign(Source);
  auto* source = dynamic_cast<TTabrixDualCollectionItem*>(Source);
  if (source == nullptr) return;
  FID2 = source->FID2;
  TTabrixDualCollection* collection = GetDualCollection();
  // Goes through the store so the spanning flag, span list and tiles follow. Two zero spans copied
  // from a plain cell take the item out of the span list.
  collection->StoreSpan(this, TGridAxis::Col, source->GetSpan1());
  collection->StoreSpan(this, TGridAxis::Row, source->GetSpan2());
}
