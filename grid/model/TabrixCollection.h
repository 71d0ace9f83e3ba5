#pragma once
// The grid's store of column or row settings objects: one list ordered by ID (the absolute
// column or row number), searched by bisection and renumbered in place when columns or rows are
// inserted, deleted or moved. It also knows which columns or rows are hidden, and so maps
// visible numbers to absolute ones: by bisection over the hidden IDs it keeps in order, so that a
// grid with many hidden lines maps each number in logarithmic time.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "grid/model/TabrixCollectionItem.h"
#include "platform/classes/Collection.h"

class TComponent;
class TTabrixModelOwner;

using TTabrixItemFactory = std::function<TTabrixCollectionItem*(TTabrixCollection*)>;

class TTabrixCollection : public TOwnedCollection {
 public:
  // The highest key an item may carry; one more is kept free as a marker for bulk deletion.
  static constexpr int kMaxItemID = 0x7FFFFFFE;

  // AOwner is the grid seen as a component: its design-time and loading state steer Update and
  // item removal. The grid passes itself for both; the model's own tests pass no owner.
  TTabrixCollection(TTabrixModelOwner* AModelOwner, TComponent* AOwner, TTabrixItemFactory AItemFactory);
  ~TTabrixCollection() override;
  AnsiString ClassName() const override { return "TTabrixCollection"; }

  // The control the store belongs to, told of the changes the model reports; null for none.
  TTabrixModelOwner* GetModelOwner() const { return FModelOwner; }
  TTabrixCollectionItem* GetItem(int Index) const;
  int GetHiddenCount() const { return FHiddenCount; }
  bool IsDesigning() const;

  // Bisection: Index is the item's position when found, else where an item with ID belongs.
  bool FindItemID(int ID, int& Index, TTabrixCollectionItem*& Item) const;
  // A new item with ID at position Index (from FindItemID). Raises ERangeError for an ID outside
  // 0 .. kMaxItemID and EListError for a position outside 0 .. count.
  TTabrixCollectionItem* Add(int ID, int Index);
  // Frees the item with ID; later IDs close up.
  void DeleteID(int ID);
  // Frees every item with an ID at or above ID.
  void DeleteIDUp(int ID);
  // Opens a gap at ID. Raises ERangeError when an ID would pass kMaxItemID.
  void InsertID(int ID);
  // The item with From gets To; the IDs between step toward From.
  void MoveID(int From, int To);
  // Gives the item with OldID the free NewID and puts it in its place; false when refused.
  bool DesignReposition(int OldID, int NewID);
  virtual void Sort();
  // Room in the list for More items beyond those it holds, taken at once when the list must grow:
  // filled with a number of items known beforehand, the list is then not copied again and again
  // as it grows, and leaves behind no outgrown lists that the allocator keeps.
  void ReserveItems(std::size_t More);

  int VisibleToAbsolute(int Visible) const;
  // Numbers the visible lines First .. First + Count - 1 in one walk and answers them from the
  // table until the hidden lines change or ForgetVisibleRange: a paint asks for the same few
  // lines again for every cell.
  void KeepVisibleRange(int First, int Count);
  void ForgetVisibleRange();
  // -1 for a hidden column or row.
  int AbsoluteToVisible(int Absolute) const;
  // The number of hidden items with a smaller ID.
  int AbsoluteToHidden(int Absolute) const;
  // The Index-th hidden item in ID order, null when there are fewer.
  TTabrixCollectionItem* GetHiddenItems(int Index) const;

 protected:
  void Update(TCollectionItem* Item) override;
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the collection owns its items
  void FreeItemAt(int Index) { delete DetachAt(Index); }
  TTabrixCollectionItem* ItemAt(int Index) const { return static_cast<TTabrixCollectionItem*>(FItems[Index]); }
  // Takes Item out of the list, at ExpectedIndex when it is there, else wherever it is.
  void DetachListedItem(TTabrixCollectionItem* Item, int ExpectedIndex);
  static void CheckItemID(long long ID);

  // The position of the first item not below the key, by bisection over the list; CompareToKey
  // returns <0, 0 or >0 for the item at a position below, at or above the key. Index ends at the item's
  // position, or where the key belongs. The search starts near where the previous one ended and
  // widens in steps that double (lookups of neighbouring cells find them in a few steps, and in
  // memory the grid already touched); on the ordered list of unique keys a store keeps, this ends
  // where a bisection of the whole list ends.
  template <class Compare>
  bool SearchKey(Compare CompareToKey, int& Index, TTabrixCollectionItem*& Item) const {
    return SearchKeyFrom(CompareToKey, FSearchStart, Index, Item);
  }
  // Where the previous search ended.
  int LastSearchEnd() const { return FSearchStart; }
  // The same, starting near Start (any number) instead of where the previous search ended.
  template <class Compare>
  bool SearchKeyFrom(Compare CompareToKey, int Start, int& Index, TTabrixCollectionItem*& Item) const {
    Item = nullptr;
    const int count = GetCount();
    int low = 0;
    int high = count - 1;
    if (count > 0) {
      const int start = std::clamp(Start, 0, count - 1);
      if (CompareToKey(start) < 0) {
        // The key lies after the start: widen forward until an item is not below it.
        int step = 1;
        low = start + 1;
        while (low + step - 1 < count && CompareToKey(low + step - 1) < 0) {
          low += step;
          step *= 2;
        }
        high = std::min(count - 1, low + step - 1);
      } else {
        int step = 1;
        high = start;
        while (high - step >= 0 && CompareToKey(high - step) >= 0) {
          high -= step;
          step *= 2;
        }
        low = std::max(0, high - step + 1);
      }
    }
    // The first item not below the key lies in low .. high + 1.
    while (low <= high) {
      const int middle = low + (high - low) / 2;
      if (CompareToKey(middle) >= 0) {
        high = middle - 1;
      } else {
        low = middle + 1;
      }
    }
    Index = low;
    FSearchStart = low;
    if (low < count && CompareToKey(low) == 0) {
      Item = ItemAt(low);
      return true;
    }
    return false;
  }
  // The same by the sort keys the list keeps beside its items, while it keeps them: the search
  // reads the keys from the list's blocks, not from the items, and starts at Mark (where an
  // earlier search ended) or in the block read last; Mark is left where it ends.
  bool SearchSortKey(TCollectionItems::TKey Key, TCollectionItems::TSearchMark& Mark, int& Index,
                     TTabrixCollectionItem*& Item) const {
    const TCollectionItems::TKeyPlace place = FItems.LowerBound(Key, Mark);
    Index = static_cast<int>(place.Position);
    FSearchStart = Index;
    Item = place.Found ? static_cast<TTabrixCollectionItem*>(place.Item) : nullptr;
    return place.Found;
  }

 private:
  friend class TTabrixCollectionItem;
  friend class TTabrixDualCollectionItem;
  // An item's key changed: the keys the list keeps beside the items are taken again when needed.
  void ForgetSortKeys() { FItems.ForgetKeys(); }
  // An item with the ID was hidden, or shown or freed while hidden.
  void HiddenIDAdded(int ID);
  void HiddenIDRemoved(int ID);
  // The IDs of the hidden items in order, taken afresh from the items after a hidden item's ID
  // changed (renumbering walks change many at once, and pay the one walk it takes).
  const std::vector<int>& HiddenIDs() const;

  TTabrixModelOwner* FModelOwner;
  TComponent* FOwnerComponent;
  int FHiddenCount = 0;
  mutable std::vector<int> FHiddenIDs;
  mutable bool FHiddenIDsStale = false;
  // The absolute numbers of the visible lines from FKeptFirst on (KeepVisibleRange).
  int FKeptFirst = 0;
  std::vector<int> FKeptAbsolute;
  // Where the last search ended, where the next one starts.
  mutable int FSearchStart = 0;
};

// The visible lines First .. First + Count - 1 numbered once, for the length of a scope.
class TKeptVisibleRange {
 public:
  TKeptVisibleRange(TTabrixCollection& Lines, int First, int Count) : FLines(Lines) {
    Lines.KeepVisibleRange(First, Count);
  }
  ~TKeptVisibleRange() { FLines.ForgetVisibleRange(); }
  TKeptVisibleRange(const TKeptVisibleRange&) = delete;
  TKeptVisibleRange& operator=(const TKeptVisibleRange&) = delete;

 private:
  TTabrixCollection& FLines;
};
