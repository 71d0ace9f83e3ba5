/*
 * Keeps grid-line items in ascending ID order and rewrites their IDs when lines are inserted,
 * deleted or moved. FindItemID and every ID edit depend on that order. It also maps between
 * visible positions and absolute IDs through a sorted list of hidden IDs. That list is rebuilt
 * from the items whenever it is marked stale, and KeepVisibleRange can cache a window of answers.
 * HiddenIDAdded and HiddenIDRemoved must follow every change to an item's Hidden flag: they keep
 * FHiddenCount right and drop the cached window.
 */
#include "grid/model/TabrixCollection.h"

#include <algorithm>

#include "grid/model/TabrixModelOwner.h"
#include "platform/classes/Component.h"
#include "platform/system/Exceptions.h"

TTabrixCollection::TTabrixCollection(TTabrixModelOwner* AModelOwner, TComponent* AOwner,
                                     TTabrixItemFactory AItemFactory)
    : TOwnedCollection(
          AOwner, AItemFactory ? TCollectionItemFactory([AItemFactory](TCollection* collection) {
            // The typed factory is wrapped so the base collection creates TTabrixCollectionItem
            // objects. With no factory, the base gets an empty one.
            return static_cast<TCollectionItem*>(AItemFactory(static_cast<TTabrixCollection*>(collection)));
          })
                               : TCollectionItemFactory()),
      FModelOwner(AModelOwner),
      FOwnerComponent(AOwner) {}

// The items reach back into this collection while they go, so they must go before it does.
TTabrixCollection::~TTabrixCollection() { DestroyItems(); }

TTabrixCollectionItem* TTabrixCollection::GetItem(int Index) const {
  return static_cast<TTabrixCollectionItem*>(TCollection::GetItem(Index));
}

bool TTabrixCollection::IsDesigning() const { return FOwnerComponent != nullptr && FOwnerComponent->IsDesigning(); }

// This binary search is valid only while the items are sorted by ID. When no item has the ID,
// DesignReposition uses the Index that the search leaves as the insertion place.
bool TTabrixCollection::FindItemID(int ID, int& Index, TTabrixCollectionItem*& Item) const {
  return SearchKey(
      [this, ID](int At) {
        const int id = ItemAt(At)->GetID();
        return id < ID ? -1 : (id > ID ? 1 : 0);
      },
      Index, Item);
}

void TTabrixCollection::ReserveItems(std::size_t More) { FItems.reserve(FItems.size() + More); }

// The item is placed by Index and not by ID, so the caller must choose an Index that keeps IDs
// ascending. Index may equal Count, which appends the item.
TTabrixCollectionItem* TTabrixCollection::Add(int ID, int Index) {
  CheckItemID(ID);
  CheckIndex(Index, GetCount() + 1);
  auto* item = static_cast<TTabrixCollectionItem*>(TCollection::Add());
  item->SetID(ID);
  if (Index != GetCount() - 1) item->SetIndex(Index);
  return item;
}

// The scan runs from the end and stops at the first ID not above ID. With IDs 1, 4, 7, DeleteID(4)
// gives 1, 6, and DeleteID(5) gives 1, 4, 6.
void TTabrixCollection::DeleteID(int ID) {
  for (int i = GetCount() - 1; i >= 0; --i) {
    TTabrixCollectionItem* item = ItemAt(i);
    if (item->GetID() > ID) {
      item->SetID(item->GetID() - 1);
    } else {
      if (item->GetID() == ID) FreeItemAt(i);
      break;
    }
  }
}

void TTabrixCollection::DeleteIDUp(int ID) {
  // Because IDs ascend, the items at or above ID all sit at the tail of the list.
  for (int i = GetCount() - 1; i >= 0 && ItemAt(i)->GetID() >= ID; --i) FreeItemAt(i);
}

void TTabrixCollection::InsertID(int ID) {
  // The range check on the last ID + 1 runs before any ID is shifted, so an ERangeError leaves the
  // IDs untouched.
  if (GetCount() > 0 && ItemAt(GetCount() - 1)->GetID() >= ID) {
    CheckItemID(static_cast<long long>(ItemAt(GetCount() - 1)->GetID()) + 1);
  }
  for (int i = GetCount() - 1; i >= 0 && ItemAt(i)->GetID() >= ID; --i) ItemAt(i)->SetID(ItemAt(i)->GetID() + 1);
}

// Moving From=2 to To=5 sets item 2 to 5 and shifts items 3, 4 and 5 down by one. Moving 5 to 2
// shifts items 2, 3 and 4 up by one. Without an item at From, every shifted ID stays inside the
// range and keeps its order, so no sort is needed.
void TTabrixCollection::MoveID(int From, int To) {
  const int low = std::min(From, To);
  const int high = std::max(From, To);
  const int step = From < To ? -1 : 1;
  bool movedFrom = false;
  for (TCollectionItem* entry : FItems) {
    auto* item = static_cast<TTabrixCollectionItem*>(entry);
    const int id = item->GetID();
    if (id == From) {
      item->SetID(To);
      movedFrom = true;
    } else if (id >= low && id <= high) {
      item->SetID(id + step);
    }
  }
  if (movedFrom) Sort();
}

bool TTabrixCollection::DesignReposition(int OldID, int NewID) {
  if (NewID < 0 || NewID > kMaxItemID) return false;
  int oldIndex = 0;
  int newIndex = 0;
  TTabrixCollectionItem* item = nullptr;
  TTabrixCollectionItem* occupant = nullptr;
  // The reposition fails when NewID is taken or OldID has no item. Example: with oldIndex 1 and
  // newIndex 4, the item goes to index 3.
  if (!FindItemID(OldID, oldIndex, item) || FindItemID(NewID, newIndex, occupant)) return false;
  item->SetID(NewID);
  // The insertion index counts the item itself while it still stands before its new place.
  item->SetIndex(oldIndex < newIndex ? newIndex - 1 : newIndex);
  return true;
}

void TTabrixCollection::Sort() {
  std::vector<TCollectionItem*> items = FItems.ToVector();
  // The sort is stable, so items with equal IDs keep their relative order.
  std::stable_sort(items.begin(), items.end(), [](const TCollectionItem* a, const TCollectionItem* b) {
    return static_cast<const TTabrixCollectionItem*>(a)->GetID() <
           static_cast<const TTabrixCollectionItem*>(b)->GetID();
  });
  FItems.Assign(items);
}

void TTabrixCollection::HiddenIDAdded(int ID) {
  // Any change in the hidden set moves absolute positions, so the cached visible window is
  // dropped. While the list is stale, updating it is skipped because HiddenIDs will rebuild it.
  ++FHiddenCount;
  FKeptAbsolute.clear();
  if (FHiddenIDsStale) return;
  FHiddenIDs.insert(std::lower_bound(FHiddenIDs.begin(), FHiddenIDs.end(), ID), ID);
}

void TTabrixCollection::HiddenIDRemoved(int ID) {
  --FHiddenCount;
  FKeptAbsolute.clear();
  if (FHiddenIDsStale) return;
  // If the ID is not in the list, the list no longer matches the items and is marked for a
  // rebuild.
  const auto place = std::lower_bound(FHiddenIDs.begin(), FHiddenIDs.end(), ID);
  if (place != FHiddenIDs.end() && *place == ID) {
    FHiddenIDs.erase(place);
  } else {
    FHiddenIDsStale = true;
  }
}

const std::vector<int>& TTabrixCollection::HiddenIDs() const {
  // A rebuild gathers every item whose Hidden flag is set, and FHiddenCount sizes the list in
  // advance.
  if (!FHiddenIDsStale) return FHiddenIDs;
  FHiddenIDs.clear();
  FHiddenIDs.reserve(static_cast<size_t>(FHiddenCount));
  for (const TCollectionItem* entry : FItems) {
    const auto* item = static_cast<const TTabrixCollectionItem*>(entry);
    if (item->GetHidden()) FHiddenIDs.push_back(item->GetID());
  }
  std::sort(FHiddenIDs.begin(), FHiddenIDs.end());
  FHiddenIDsStale = false;
  return FHiddenIDs;
}

void TTabrixCollection::KeepVisibleRange(int First, int Count) {
  FKeptAbsolute.clear();
  // Example: with hidden IDs {3, 4}, First 2 and Count 3, the window holds 2, 5 and 6. The walk
  // stops early at kMaxItemID.
  if (First < 0 || Count <= 0) return;
  const std::vector<int>& hidden = HiddenIDs();
  int absolute = VisibleToAbsolute(First);
  auto next = std::upper_bound(hidden.begin(), hidden.end(), absolute);
  FKeptAbsolute.reserve(static_cast<size_t>(Count));
  for (int i = 0; i < Count; ++i) {
    FKeptAbsolute.push_back(absolute);
    if (absolute == kMaxItemID) break;
    ++absolute;
    for (; next != hidden.end() && *next == absolute; ++next) ++absolute;
  }
  FKeptFirst = First;
}

void TTabrixCollection::ForgetVisibleRange() { FKeptAbsolute.clear(); }

int TTabrixCollection::VisibleToAbsolute(int Visible) const {
  // Most grids hide no line, and every cell reached by its visible position asks.
  if (FHiddenCount == 0) return Visible;
  // The cached window answers only for positions between FKeptFirst and FKeptFirst + size - 1.
  if (!FKeptAbsolute.empty() && Visible >= FKeptFirst &&
      Visible - FKeptFirst < static_cast<int>(FKeptAbsolute.size())) {
    return FKeptAbsolute[static_cast<size_t>(Visible - FKeptFirst)];
  }
  // The k-th hidden line (from 0) has ID - k visible lines before it, a count that never falls:
  // the hidden lines before the visible one are those with no more than Visible before them.
  const std::vector<int>& hidden = HiddenIDs();
  // Example: with hidden IDs {3, 4} and Visible 3, both ID - k values are 3, so low becomes 2 and
  // the result is 5. With Visible 2, low stays 0 and the result is 2.
  size_t low = 0;
  size_t high = hidden.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (static_cast<long long>(hidden[middle]) - static_cast<long long>(middle) <= Visible) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return static_cast<int>(Visible + static_cast<long long>(low));
}

int TTabrixCollection::AbsoluteToVisible(int Absolute) const {
  if (FHiddenCount == 0) return Absolute;
  const std::vector<int>& hidden = HiddenIDs();
  // A hidden ID returns -1. Otherwise the hidden IDs below it are subtracted: with hidden IDs {3,
  // 4}, Absolute 6 gives 4.
  const auto place = std::lower_bound(hidden.begin(), hidden.end(), Absolute);
  if (place != hidden.end() && *place == Absolute) return -1;
  return Absolute - static_cast<int>(place - hidden.begin());
}

int TTabrixCollection::AbsoluteToHidden(int Absolute) const {
  const std::vector<int>& hidden = HiddenIDs();
  // Gives the number of hidden IDs below Absolute, whether or not Absolute itself is hidden.
  return static_cast<int>(std::lower_bound(hidden.begin(), hidden.end(), Absolute) - hidden.begin());
}

TTabrixCollectionItem* TTabrixCollection::GetHiddenItems(int Index) const {
  const std::vector<int>& hidden = HiddenIDs();
  // Returns null for an index outside the list, or when no item has that hidden ID.
  if (Index < 0 || Index >= static_cast<int>(hidden.size())) return nullptr;
  int index = 0;
  TTabrixCollectionItem* item = nullptr;
  return FindItemID(hidden[static_cast<size_t>(Index)], index, item) ? item : nullptr;
}

void TTabrixCollection::Update(TCollectionItem*) {
  // Changes are reported only while designing, and not during loading.
  if (FOwnerComponent == nullptr || !FOwnerComponent->IsDesigning() || FOwnerComponent->IsLoading()) return;
  if (FModelOwner != nullptr) FModelOwner->StoreChangedWhileDesigning();
}

void TTabrixCollection::DetachListedItem(TTabrixCollectionItem* Item, int ExpectedIndex) {
  // The expected index is tried first to avoid a search from the end. An item found in neither way
  // is left as it is.
  if (ExpectedIndex >= 0 && ExpectedIndex < GetCount() && ItemAt(ExpectedIndex) == Item) {
    DetachAt(ExpectedIndex);
    return;
  }
  const int index = IndexFromEnd(Item);
  if (index >= 0) DetachAt(index);
}

void TTabrixCollection::CheckItemID(long long ID) {
  // The parameter is long long so that InsertID's last ID + 1 cannot overflow before it is
  // checked.
  if (ID < 0 || ID > kMaxItemID) throw ERangeError("Range check error");
}
