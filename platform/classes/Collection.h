#pragma once
// Collections: an owned list of items of one kind. An item belongs to at most one collection; it
// joins the list when it is constructed for it and leaves the list when it is destroyed.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/classes/TieredList.h"

class TCollection;
class TCollectionItem;
using TCollectionItems = TTieredList<TCollectionItem*>;

class TCollectionItem : public TPersistent {
 public:
  // Appends the new item to ACollection's list (when one is given).
  explicit TCollectionItem(TCollection* ACollection);
  // Takes the item out of its collection's list, with the collection's change notification.
  ~TCollectionItem() override;
  AnsiString ClassName() const override { return "TCollectionItem"; }

  // The collection whose list holds the item; null once it left the list.
  TCollection* GetCollection() const { return HasItemFlag(kListed) ? GetHomeCollection() : nullptr; }
  // The item's position in its collection's list; -1 outside a collection.
  int GetIndex() const;
  // Moves the item to position Value of the list; raises EListError for a bad position.
  void SetIndex(int Value);

 protected:
  // Tells the collection that this item (or, with AllItems, the whole list) changed.
  void Changed(bool AllItems);
  // The collection the item was made for, still known after the item left its list (a store that
  // keeps its items' room needs it until the item is gone).
  TCollection* GetHomeCollection() const {
    return reinterpret_cast<TCollection*>(FHome & ~kFlagBits);  // NOLINT(performance-no-int-to-ptr)
  }

  // Two marks a derived item may keep in the low bits of the collection's address, which are
  // always clear: a grid's million items stay small without a field of their own for them.
  static constexpr uintptr_t kSpareFlag1 = 2;
  static constexpr uintptr_t kSpareFlag2 = 4;
  bool HasItemFlag(uintptr_t Flag) const { return (FHome & Flag) != 0; }
  void SetItemFlag(uintptr_t Flag, bool On) { FHome = On ? FHome | Flag : FHome & ~Flag; }

 private:
  friend class TCollection;
  // Whether the home collection's list holds the item.
  static constexpr uintptr_t kListed = 1;
  static constexpr uintptr_t kFlagBits = kListed | kSpareFlag1 | kSpareFlag2;
  void SetHomeCollection(TCollection* Collection);

  // The home collection's address and the item's marks.
  uintptr_t FHome = 0;
};

// Makes a new item for the collection it is given; the item's constructor adds it to the list.
// It stands in for the class library's item class reference.
using TCollectionItemFactory = std::function<TCollectionItem*(TCollection*)>;

class TCollection : public TPersistent {
 public:
  explicit TCollection(TCollectionItemFactory AItemFactory);
  // Frees every item without notifications.
  ~TCollection() override;
  AnsiString ClassName() const override { return "TCollection"; }

  // A new item at the end of the list.
  TCollectionItem* Add();
  // A new item at position Index (0 .. count); raises EListError for a bad position.
  TCollectionItem* Insert(int Index);
  // Frees the item at Index; raises EListError for a bad index.
  void Delete(int Index);
  // Frees every item, with one change notification at the end.
  void Clear();
  int GetCount() const { return static_cast<int>(FItems.size()); }
  // Raises EListError "List index out of bounds (n)" for a bad index.
  TCollectionItem* GetItem(int Index) const;

  // Notifications wait until the outermost EndUpdate, which sends one for the whole list.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  int GetUpdateCount() const { return FUpdateCount; }

  // Replaces the items by copies of Source's items, made through the items' own Assign.
  void Assign(TPersistent* Source) override;

 protected:
  // Called when Item changed, or with null when the list as a whole changed.
  virtual void Update(TCollectionItem* Item);
  void Changed();
  void CheckIndex(int Index, int Limit) const;
  // Takes the item at Index out of the list without freeing it and without notification; its
  // destructor then has nothing to remove.
  TCollectionItem* DetachAt(int Index);
  // Frees every item, the last first, without notifications.
  void DestroyItems();
  // The item's position searched from the end, -1 when the list does not hold it.
  int IndexFromEnd(const TCollectionItem* Item) const;

  // Derived collections read and reorder the list directly. A store of a million cells inserts
  // and removes in its middle, which a vector would pay for with half the list each time.
  TCollectionItems FItems;

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);

  TCollectionItemFactory FItemFactory;
  int FUpdateCount = 0;
};

// A collection that names the object it belongs to.
class TOwnedCollection : public TCollection {
 public:
  TOwnedCollection(TPersistent* AOwner, TCollectionItemFactory AItemFactory)
      : TCollection(std::move(AItemFactory)), FOwner(AOwner) {}
  AnsiString ClassName() const override { return "TOwnedCollection"; }
  TPersistent* GetOwner() const { return FOwner; }

 private:
  TPersistent* FOwner;
};
