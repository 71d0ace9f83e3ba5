#pragma once
// Items of the grid's ID-keyed stores: column and row settings objects are keyed by one ID (the
// absolute column or row number), cells by two (absolute column and absolute row) and may span
// further columns and rows.
#include <cstdint>

#include "platform/classes/Collection.h"

class TTabrixCollection;
class TTabrixDualCollection;

// How many further columns and rows a merged cell covers.
struct TTabrixItemSpans {
  uint16_t Cols = 0;
  uint16_t Rows = 0;
};

class TTabrixCollectionItem : public TCollectionItem {
 public:
  // Items are made by their collection (its Add), which then gives them their key.
  explicit TTabrixCollectionItem(TTabrixCollection* ACollection);
  // Shows the item again (keeping the hidden count right) and leaves the list by a key search.
  ~TTabrixCollectionItem() override;
  AnsiString ClassName() const override { return "TTabrixCollectionItem"; }

  // The store the item was made for (the constructor only takes a store), kept after it left the list.
  TTabrixCollection* GetTabrixCollection() const;
  int GetID() const { return FID; }
  // Stores the key as it stands; the caller keeps the list in order.
  void SetID(int Value) {
    if (Value == FID) return;
    if (GetHidden()) HiddenIDChanged();
    KeyChanged();
    FID = Value;
  }

  bool GetHidden() const { return HasItemFlag(kHiddenFlag); }
  void Hide();
  void Unhide();
  // The visible number of the column or row, -1 while it is hidden.
  int GetVisibleIndex() const;
  // The position among the hidden items, -1 while it is shown.
  int GetHiddenIndex() const;

  // Copies the ID and the hidden state (through Hide/Unhide, so the hidden count stays right).
  void Assign(TPersistent* Source) override;

 private:
  static constexpr uintptr_t kHiddenFlag = kSpareFlag1;
  // Tells the collection that its hidden IDs are no longer what it keeps.
  void HiddenIDChanged();

 protected:
  // Tells the collection that the keys its list keeps beside the items may be wrong now.
  void KeyChanged();

 private:
  int32_t FID = 0;
};

class TTabrixDualCollectionItem : public TTabrixCollectionItem {
 public:
  explicit TTabrixDualCollectionItem(TTabrixDualCollection* ACollection);
  // Leaves the span list and the item list while its keys are still whole.
  ~TTabrixDualCollectionItem() override;
  AnsiString ClassName() const override { return "TTabrixDualCollectionItem"; }

  TTabrixDualCollection* GetDualCollection() const;
  int GetID2() const { return FID2; }
  void SetID2(int Value) {
    if (Value == FID2) return;
    KeyChanged();
    FID2 = Value;
  }
  uint16_t GetSpan1() const { return IsSpanning() ? StoredSpans().Cols : 0; }
  uint16_t GetSpan2() const { return IsSpanning() ? StoredSpans().Rows : 0; }
  bool IsSpanning() const { return HasItemFlag(kSpanningFlag); }
  // Growing a span frees the cells the merge swallows; shrinking never brings them back.
  void SetSpanID1(uint16_t Value);
  void SetSpanID2(uint16_t Value);

  // The base copy, then ID2 and both spans; the span list follows the copied spans.
  void Assign(TPersistent* Source) override;

 private:
  friend class TTabrixDualCollection;
  // Sets the row without telling the store, for its walks that renumber many cells and forget the
  // kept keys once for all.
  void SetID2KeysForgotten(int Value) { FID2 = Value; }
  // Merged cells are few: their spans are kept by the store, and the item only marks that it has some.
  static constexpr uintptr_t kSpanningFlag = kSpareFlag2;
  const TTabrixItemSpans& StoredSpans() const;

  int32_t FID2 = 0;
};
