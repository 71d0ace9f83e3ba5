#pragma once
// The grid's cell store: items keyed by absolute column (ID1) and absolute row (ID2), kept in one
// list ordered column by column or row by row, whichever way the grid last grew. Merged cells
// (items with a span) are also listed on their own.
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "grid/model/TabrixCellRecords.h"
#include "grid/model/TabrixCollection.h"
#include "grid/model/TabrixItemPool.h"
#include "platform/classes/GridAxis.h"

using TTabrixDualItemFactory = std::function<TTabrixDualCollectionItem*(TTabrixDualCollection*)>;

class TTabrixDualCollection : public TTabrixCollection {
 public:
  TTabrixDualCollection(TTabrixModelOwner* AModelOwner, TComponent* AOwner, TTabrixDualItemFactory AItemFactory);
  ~TTabrixDualCollection() override;
  AnsiString ClassName() const override { return "TTabrixDualCollection"; }

  TTabrixDualCollectionItem* GetItem(int Index) const;
  // The item last in the order, null when there is none: read without looking up its place, so
  // that a search after it still starts where the one before it ended.
  TTabrixDualCollectionItem* LastItem() const {
    return FItems.empty() ? nullptr : static_cast<TTabrixDualCollectionItem*>(FItems.back());
  }
  // The item at Index when the list has one there keyed (ID1, ID2), else null: checks a guess
  // of where an item stands, any Index allowed.
  TTabrixDualCollectionItem* ItemIfAt(long long Index, int ID1, int ID2) const {
    if (Index < 0 || Index >= GetCount()) return nullptr;
    TTabrixDualCollectionItem* item = DualAt(static_cast<int>(Index));
    return item->GetID() == ID1 && item->GetID2() == ID2 ? item : nullptr;
  }
  // Calls Visit(Item) with the items of one line of the store's order (a column while it is
  // ordered column by column, a row while row by row) whose place along the line lies from First
  // to Last, in order, until a Visit answers false. The first is looked for at Start before the
  // store is searched, and Start is left where it stands; the rest follow it.
  template <class TVisit>
  void VisitAlongLine(int Line, int First, int Last, int& Start, TVisit Visit) const {
    const int col = FSortByID2 ? First : Line;
    const int row = FSortByID2 ? Line : First;
    if (ItemIfAt(Start, col, row) == nullptr) {
      TTabrixDualCollectionItem* found = nullptr;
      FindItemID(col, row, found, Start);
    }
    FItems.ForEachFrom(static_cast<size_t>(Start), [&](TCollectionItem* Entry) {
      auto* item = static_cast<TTabrixDualCollectionItem*>(Entry);
      const int line = FSortByID2 ? item->GetID2() : item->GetID();
      const int along = FSortByID2 ? item->GetID() : item->GetID2();
      return line == Line && along <= Last && Visit(item);
    });
  }
  // Bisection on the two-part key in the current order.
  bool FindItemID(int ID1, int ID2, TTabrixDualCollectionItem*& Item, int& Index) const;
  // A new item at position Index (from FindItemID). When it lands inside the list beyond the
  // highest ID of the minor key, the order flips so that growth keeps appending at the end.
  TTabrixDualCollectionItem* Add(int ID1, int ID2, int Index);
  bool DesignReposition(int OldID1, int OldID2, int NewID1, int NewID2);

  // False: ordered by (ID1, ID2), column by column; true: by (ID2, ID1), row by row.
  bool GetSortByID2() const { return FSortByID2; }
  void SetSortByID2(bool Value);
  void Sort() override;
  // Every item whose ID2 lies from From to NewID2.size() - 1 gets the ID2 NewID2[ID2] (the rows
  // change places), and the list is put in order again. A list ordered column by column must hold
  // each column's items together (as MakeListID1 leaves it).
  void PermuteID2(const std::vector<int>& NewID2, int From);

  // A column (ID1) or row (ID2) goes: its cells go, merges over it shrink, later ones close up.
  void DeleteID1(int ID);
  void DeleteID2(int ID);
  // Every column (row) from ID on goes; merges reaching into them are cut.
  void DeleteID1Up(int ID);
  void DeleteID2Up(int ID);
  // Opens a gap; merges over it grow. Raises ERangeError when an ID would pass kMaxItemID.
  void InsertID1(int ID);
  void InsertID2(int ID);
  // Moves a column (row); its cells lose their span in that direction, and the merges are
  // repaired against the grid's last column and row.
  void MoveID1(int From, int To, int LastCol, int LastRow);
  void MoveID2(int From, int To, int LastCol, int LastRow);
  // The same along a direction: ID1 for columns, ID2 for rows.
  void DeleteKey(TGridAxis Axis, int ID);
  void DeleteKeyUp(TGridAxis Axis, int ID);
  void InsertKey(TGridAxis Axis, int ID);
  void MoveKey(TGridAxis Axis, int From, int To, int LastCol, int LastRow);
  // An item's key and span along a direction, and its span set as SetSpanID1 (SetSpanID2) sets it.
  static int KeyOf(const TTabrixDualCollectionItem* Item, TGridAxis Axis);
  static uint16_t SpanOf(const TTabrixDualCollectionItem* Item, TGridAxis Axis);
  void GrowOrShrinkSpan(TTabrixDualCollectionItem* Item, TGridAxis Axis, uint16_t Value);
  // Repairs the merges after columns or rows (Moved) changed places: cuts them back to the grid
  // and before the cells in their first row and column, ends them before the nearest line
  // along Moved that brought a cell inside, and resolves merges that cross one another's first
  // row or column. No cell is left under a merge.
  void CheckAllSpans(int LastCol, int LastRow, TGridAxis Moved);

  // Orders the list column by column and gives the index range of column ColID's cells in rows
  // FromRow .. ToRow (First 0, Last -1 when there are none).
  const TCollectionItems& MakeListID1(int ColID, int FromRow, int ToRow, int& First, int& Last);
  // The same for row RowID's cells in columns FromCol .. ToCol, ordered row by row.
  const TCollectionItems& MakeListID2(int RowID, int FromCol, int ToCol, int& First, int& Last);

  // While the list is ordered row by row: the index range of row RowID's cells, ordered by
  // column (First > Last when it has none). False, with nothing found, while the list is ordered
  // column by column.
  bool RowRange(int RowID, int& First, int& Last) const;

  // The spanning items (merged cells), not owned.
  const std::vector<TTabrixDualCollectionItem*>& GetSpanList() const { return FSpanList; }
  // The merged cell whose area holds the position, null when none does.
  TTabrixDualCollectionItem* SpanningItemAt(int Col, int Row) const;
  // Items' positions were set from outside the store (while the grid loads).
  void PositionsSetOutside() { FSpanTiles.Valid = false; }

  // The highest ID1 and ID2 of all items, -1 for none.
  int GetHighestID1() const { return FHighestID1; }
  int GetHighestID2() const { return FHighestID2; }
  void SetHighestID1(int Value) { FHighestID1 = Value; }
  void SetHighestID2(int Value) { FHighestID2 = Value; }

  // Copies the order and the items; the span list and the highest IDs follow the copied items.
  void Assign(TPersistent* Source) override;

  // The items that hold a formula, in the order of the list: a recalculation evaluates them alone,
  // so that one over a store without formulas costs nothing. The cells tell the store as their
  // formulas are written and removed (FormulaWritten).
  std::vector<TTabrixDualCollectionItem*> FormulaItemsInOrder() const;
  bool HoldsFormulas() const { return !FFormulaItems.empty(); }
  size_t GetFormulaCount() const { return FFormulaItems.size(); }
  void FormulaWritten(TTabrixDualCollectionItem* Item, bool HasFormula);

  // Where the store's items may live (the cells do); it goes with the store.
  TTabrixItemPool& GetItemPool() { return FItemPool; }
  // The attribute records of the store's cells, which they know by number.
  TTabrixCellRecords& GetCellRecords() { return FCellRecords; }

 private:
  friend class TTabrixDualCollectionItem;

  // The key the bulk deletion gives doomed items so that sorting gathers them at the end.
  static constexpr int kDeletedMarker = 0x7FFFFFFF;
  // Deletions beyond this many in one call are deferred to one sort and one trim.
  static constexpr int kImmediateFrees = 10;

  struct TItemKeys {
    int ID1;
    int ID2;
  };
  // About how many items a search reads when the list keeps no keys beside them.
  static constexpr int kItemsReadASearch = 32;
  // The key of a position in the current order, as the list keeps it beside the item: the major
  // ID in the high half, each ID offset so that unsigned order is the order of signed IDs.
  TCollectionItems::TKey SortKeyOf(int ID1, int ID2) const {
    constexpr uint32_t kSignOffset = 0x80000000U;
    const auto major = static_cast<uint32_t>(FSortByID2 ? ID2 : ID1) ^ kSignOffset;
    const auto minor = static_cast<uint32_t>(FSortByID2 ? ID1 : ID2) ^ kSignOffset;
    return (TCollectionItems::TKey{major} << 32U) | minor;
  }
  TCollectionItems::TKey SortKeyOf(const TTabrixDualCollectionItem* Item) const {
    return SortKeyOf(Item->GetID(), Item->GetID2());
  }
  // Sorts the list by the keys of its items, read beforehand (Keys[i] of Items[i], the item at i):
  // the items are read out of the list's blocks in order, where reading them at random would
  // look up a block each time.
  void SortByKeys(const std::vector<TItemKeys>& Keys, const std::vector<TCollectionItem*>& Items);

  void SetKeyOf(TTabrixDualCollectionItem* Item, TGridAxis Axis, int Value);
  static bool SameKey(const TTabrixDualCollectionItem* A, const TTabrixDualCollectionItem* B);
  TTabrixDualCollectionItem* DualAt(int Index) const { return static_cast<TTabrixDualCollectionItem*>(FItems[Index]); }
  bool OrderedBy(TGridAxis Axis) const { return FSortByID2 == (Axis == TGridAxis::Row); }
  int& HighestOf(TGridAxis Axis) { return Axis == TGridAxis::Col ? FHighestID1 : FHighestID2; }
  bool ExistsAt(long long Col, long long Row) const;

  // Sets a span and keeps the span list in step with it.
  void StoreSpan(TTabrixDualCollectionItem* Item, TGridAxis Axis, uint16_t Value);
  void LeaveSpanList(TTabrixDualCollectionItem* Item);
  // Calls Visit with the list index of every item keyed inside the area; Visit may free that
  // item.
  void VisitItemsInArea(long long Col1, long long Col2, long long Row1, long long Row2,
                        const std::function<void(int)>& Visit) const;
  void FreeItemsInArea(long long Col1, long long Col2, long long Row1, long long Row2,
                       const TTabrixDualCollectionItem* Keep);
  void RecomputeHighestIDs();
  void TileSpans() const;
  template <class TVisit>
  void ForEachTileOf(const TTabrixDualCollectionItem* Item, TVisit Visit) const;
  void TileSpan(TTabrixDualCollectionItem* Item) const;
  void UntileSpan(const TTabrixDualCollectionItem* Item) const;
  long long MaxKeyOf(TGridAxis Axis) const;

  void FreeMarkedItems(TGridAxis Axis);
  void FreeDuplicateKeys();
  void CutSpanToGrid(TTabrixDualCollectionItem* Item, TGridAxis Axis, int Last);
  void CutSpanBeforeInnerItems(TTabrixDualCollectionItem* Item, TGridAxis Axis);
  void CutCrossingSpans(TTabrixDualCollectionItem* A, const TTabrixDualCollectionItem* B, TGridAxis Axis);
  const TCollectionItems& MakeList(TGridAxis Axis, int Key, int From, int To, int& First, int& Last);

  // Declared first, so that it goes last: the cells live in it.
  TTabrixItemPool FItemPool;
  TTabrixCellRecords FCellRecords;
  std::vector<TTabrixDualCollectionItem*> FSpanList;
  std::unordered_set<TTabrixDualCollectionItem*> FFormulaItems;
  // The spans of the items in the span list.
  std::unordered_map<const TTabrixDualCollectionItem*, TTabrixItemSpans> FSpans;
  // The span list sorted into tiles of positions, so that asking which merge holds a position
  // reads the few merges near it. Made again on the first question after merges moved; a merge
  // made, changed or split on its own moves in them.
  struct TSpanTiles {
    bool Valid = false;
    std::unordered_map<unsigned long long, std::vector<TTabrixDualCollectionItem*>> ByTile;
    // Merges over more tiles than is worth listing them in, asked every time.
    std::vector<TTabrixDualCollectionItem*> Wide;
  };
  mutable TSpanTiles FSpanTiles;
  // Where the last search in each of a few lines of the order's major key ended, the line found
  // by its number modulo their count. Reading across the order (row by row through a store kept
  // column by column) then starts each search beside the cell read last in the same line, not a
  // line's length away where the search before ended.
  static constexpr unsigned kLineMarks = 64;
  mutable std::array<TCollectionItems::TSearchMark, kLineMarks> FLineMarks{};
  // Searches made since the list last kept its items' keys.
  mutable int FSearchesWithoutKeys = 0;
  int FHighestID1 = -1;
  int FHighestID2 = -1;
  bool FSortByID2 = false;
};
