/*
 * Stores the grid's cells keyed by column and row, in a list sorted either column-major or
 * row-major as FSortByID2 says. Lookups bisect over the sort keys the list keeps when it has them,
 * or over the items with a per-line search mark. Inserting, deleting or moving a column or row
 * renumbers the cells along that axis and adjusts merge spans. Spans live beside the items in
 * FSpans and FSpanList, with a tile index built lazily for SpanningItemAt. FHighestID1/2 track the
 * largest keys so that Add can tell when the other order would take a new cell at its end.
 */
#include "grid/model/TabrixDualCollection.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/system/Exceptions.h"

TTabrixDualCollection::TTabrixDualCollection(TTabrixModelOwner* AModelOwner, TComponent* AOwner,
                                             TTabrixDualItemFactory AItemFactory)
    : TTabrixCollection(
          AModelOwner, AOwner,
          AItemFactory ? TTabrixItemFactory([AItemFactory](TTabrixCollection* collection) {
            // Wraps the cell factory so the base store makes cell items; an empty factory stays
            // empty.
            return static_cast<TTabrixCollectionItem*>(AItemFactory(static_cast<TTabrixDualCollection*>(collection)));
          })
                       : TTabrixItemFactory()) {}

// The items leave the span list while they go, so they must go while it exists.
TTabrixDualCollection::~TTabrixDualCollection() { DestroyItems(); }

void TTabrixDualCollection::FormulaWritten(TTabrixDualCollectionItem* Item, bool HasFormula) {
  if (HasFormula) {
    FFormulaItems.insert(Item);
  } else {
    FFormulaItems.erase(Item);
  }
}

std::vector<TTabrixDualCollectionItem*> TTabrixDualCollection::FormulaItemsInOrder() const {
  std::vector<TTabrixDualCollectionItem*> items(FFormulaItems.begin(), FFormulaItems.end());
  const bool byID2 = FSortByID2;
  // Orders by the list's current major key, then the minor one, matching the order of the item
  // list.
  std::sort(items.begin(), items.end(),
            [byID2](const TTabrixDualCollectionItem* A, const TTabrixDualCollectionItem* B) {
              return byID2 ? std::pair(A->GetID2(), A->GetID()) < std::pair(B->GetID2(), B->GetID())
                           : std::pair(A->GetID(), A->GetID2()) < std::pair(B->GetID(), B->GetID2());
            });
  return items;
}

TTabrixDualCollectionItem* TTabrixDualCollection::GetItem(int Index) const {
  return static_cast<TTabrixDualCollectionItem*>(TCollection::GetItem(Index));
}

int TTabrixDualCollection::KeyOf(const TTabrixDualCollectionItem* Item, TGridAxis Axis) {
  return Axis == TGridAxis::Col ? Item->GetID() : Item->GetID2();
}

void TTabrixDualCollection::SetKeyOf(TTabrixDualCollectionItem* Item, TGridAxis Axis, int Value) {
  if (Item->IsSpanning()) FSpanTiles.Valid = false;
  if (Axis == TGridAxis::Col) {
    Item->SetID(Value);
  } else {
    Item->SetID2(Value);
  }
}

uint16_t TTabrixDualCollection::SpanOf(const TTabrixDualCollectionItem* Item, TGridAxis Axis) {
  return Axis == TGridAxis::Col ? Item->GetSpan1() : Item->GetSpan2();
}

bool TTabrixDualCollection::SameKey(const TTabrixDualCollectionItem* A, const TTabrixDualCollectionItem* B) {
  return A->GetID() == B->GetID() && A->GetID2() == B->GetID2();
}

bool TTabrixDualCollection::FindItemID(int ID1, int ID2, TTabrixDualCollectionItem*& Item, int& Index) const {
  const TCollectionItems::TKey key = SortKeyOf(ID1, ID2);
  // Taking the keys again reads every item: it waits until the searches without them have cost
  // about as much.
  if (!FItems.KeysKept() && ++FSearchesWithoutKeys >= GetCount() / kItemsReadASearch) {
    FItems.SetKeys([this](const TCollectionItem* Entry) {
      return SortKeyOf(static_cast<const TTabrixDualCollectionItem*>(Entry));
    });
    FSearchesWithoutKeys = 0;
  }
  const int major = FSortByID2 ? ID2 : ID1;
  // One mark per slot of major IDs; the unsigned cast keeps the slot number from going negative.
  TCollectionItems::TSearchMark& mark = FLineMarks[static_cast<unsigned>(major) % kLineMarks];
  TTabrixCollectionItem* found = nullptr;
  if (FItems.KeysKept()) {
    const bool result = SearchSortKey(key, mark, Index, found);
    Item = static_cast<TTabrixDualCollectionItem*>(found);
    return result;
  }
  const auto keyAt = [this](int At) { return SortKeyOf(DualAt(At)); };
  // The line is the key's major ID, its high half; a start in it is only where the search begins.
  const auto lineOf = [](TCollectionItems::TKey Key) { return Key >> 32U; };
  // The mark is clamped because items may have been freed since it was set.
  const auto lineStart = static_cast<int>(std::min<size_t>(mark.Position, GetCount()));
  // The mark is used only when it still lies in the key's line; otherwise the search starts where
  // the last one ended.
  const bool inLine = lineStart < GetCount() && lineOf(keyAt(lineStart)) == lineOf(key);
  const bool result = SearchKeyFrom(
      [key, keyAt](int At) {
        const TCollectionItems::TKey atKey = keyAt(At);
        return atKey < key ? -1 : (atKey > key ? 1 : 0);
      },
      inLine ? lineStart : LastSearchEnd(), Index, found);
  // Saved so that the next search in this line starts here.
  mark.Position = static_cast<size_t>(Index);
  Item = static_cast<TTabrixDualCollectionItem*>(found);
  return result;
}

bool TTabrixDualCollection::ExistsAt(long long Col, long long Row) const {
  // A position beyond int cannot hold a cell; this happens, for example, when callers add a span
  // to a key.
  if (Col < INT_MIN || Col > INT_MAX || Row < INT_MIN || Row > INT_MAX) return false;
  TTabrixDualCollectionItem* item = nullptr;
  int index = 0;
  return FindItemID(static_cast<int>(Col), static_cast<int>(Row), item, index);
}

TTabrixDualCollectionItem* TTabrixDualCollection::Add(int ID1, int ID2, int Index) {
  CheckItemID(ID1);
  CheckItemID(ID2);
  CheckIndex(Index, GetCount() + 1);
  // The new item's key is the one that the list does not keep after it is added and moved.
  const bool keysKept = FItems.KeysKept();
  auto* item = static_cast<TTabrixDualCollectionItem*>(TCollection::Add());
  item->SetID(ID1);
  item->SetID2(ID2);
  bool flipped = false;
  // An item placed at the end is already where TCollection::Add put it; only an inner position
  // needs the move.
  if (Index != GetCount() - 1) {
    item->SetIndex(Index);
    // In the other order, a cell whose minor key is above every stored one sorts last. For
    // example, in row order with highest column 5, a cell placed mid-list at column 9 flips the
    // list to column order. The flip re-sorts and forgets the keys, so no key is added for Index.
    flipped = FSortByID2 ? ID1 > FHighestID1 : ID2 > FHighestID2;
    if (flipped) SetSortByID2(!FSortByID2);
  }
  if (keysKept && !flipped) FItems.KeepKeysWith(Index, SortKeyOf(ID1, ID2));
  // Highest IDs only grow here; deletions and moves recompute them.
  FHighestID1 = std::max(FHighestID1, ID1);
  FHighestID2 = std::max(FHighestID2, ID2);
  return item;
}

bool TTabrixDualCollection::DesignReposition(int OldID1, int OldID2, int NewID1, int NewID2) {
  if (NewID1 < 0 || NewID1 > kMaxItemID || NewID2 < 0 || NewID2 > kMaxItemID) return false;
  TTabrixDualCollectionItem* item = nullptr;
  TTabrixDualCollectionItem* occupant = nullptr;
  int oldIndex = 0;
  int newIndex = 0;
  // Refused when nothing is at the old key or the new key is taken.
  if (!FindItemID(OldID1, OldID2, item, oldIndex) || FindItemID(NewID1, NewID2, occupant, newIndex)) return false;
  item->SetID(NewID1);
  item->SetID2(NewID2);
  // newIndex counts the item itself when it lies earlier, so taking it out shifts the target down
  // by one: an item at 2 going to insertion point 5 lands at 4.
  item->SetIndex(oldIndex < newIndex ? newIndex - 1 : newIndex);
  // The merge may have moved, so the tiles are rebuilt on the next lookup.
  FSpanTiles.Valid = false;
  RecomputeHighestIDs();
  return true;
}

void TTabrixDualCollection::SetSortByID2(bool Value) {
  if (Value == FSortByID2) return;
  FSortByID2 = Value;
  // The kept keys describe the old order, so they are dropped before sorting.
  FItems.ForgetKeys();
  Sort();
}

void TTabrixDualCollection::DeleteID1(int ID) { DeleteKey(TGridAxis::Col, ID); }
void TTabrixDualCollection::DeleteID2(int ID) { DeleteKey(TGridAxis::Row, ID); }
void TTabrixDualCollection::DeleteID1Up(int ID) { DeleteKeyUp(TGridAxis::Col, ID); }
void TTabrixDualCollection::DeleteID2Up(int ID) { DeleteKeyUp(TGridAxis::Row, ID); }
void TTabrixDualCollection::InsertID1(int ID) { InsertKey(TGridAxis::Col, ID); }
void TTabrixDualCollection::InsertID2(int ID) { InsertKey(TGridAxis::Row, ID); }

void TTabrixDualCollection::MoveID1(int From, int To, int LastCol, int LastRow) {
  MoveKey(TGridAxis::Col, From, To, LastCol, LastRow);
}

void TTabrixDualCollection::MoveID2(int From, int To, int LastCol, int LastRow) {
  MoveKey(TGridAxis::Row, From, To, LastCol, LastRow);
}

// Walks from the end so that each deletion leaves the positions still to be visited unchanged.
void TTabrixDualCollection::DeleteKey(TGridAxis Axis, int ID) {
  // Recomputed during the walk from the items that stay.
  FHighestID1 = -1;
  FHighestID2 = -1;
  int deleted = 0;
  bool keptSpanning = false;
  for (int i = GetCount() - 1; i >= 0; --i) {
    TTabrixDualCollectionItem* item = DualAt(i);
    const int key = KeyOf(item, Axis);
    const uint16_t span = SpanOf(item, Axis);
    if (key > ID) {
      SetKeyOf(item, Axis, key - 1);
    } else if (key == ID && span > 0) {
      StoreSpan(item, Axis, span - 1);
      keptSpanning = true;
    } else if (key == ID) {
      // Only the first kImmediateFrees are freed in place. Later ones get kDeletedMarker, which
      // sorts after every valid key, and are freed together by FreeMarkedItems.
      if (++deleted <= kImmediateFrees) {
        FreeItemAt(i);
      } else {
        SetKeyOf(item, Axis, kDeletedMarker);
      }
      continue;
    } else if (static_cast<long long>(key) + span >= ID) {
      StoreSpan(item, Axis, span - 1);
    }
    FHighestID1 = std::max(FHighestID1, item->GetID());
    FHighestID2 = std::max(FHighestID2, item->GetID2());
  }
  if (deleted > kImmediateFrees) FreeMarkedItems(Axis);
  // A merge kept in the deleted line can meet a cell that closed up from under it; the list may
  // then be out of order, and the hidden cell goes.
  if (keptSpanning) {
    Sort();
    FreeDuplicateKeys();
  }
}

void TTabrixDualCollection::FreeMarkedItems(TGridAxis Axis) {
  // Marked items carry the highest key along Axis, so sorting by Axis gathers them at the tail.
  FSortByID2 = Axis == TGridAxis::Row;
  Sort();
  while (GetCount() > 0 && KeyOf(DualAt(GetCount() - 1), Axis) == kDeletedMarker) FreeItemAt(GetCount() - 1);
}

// The stable sort keeps the merge that stayed in front of the cell that moved onto its key.
void TTabrixDualCollection::FreeDuplicateKeys() {
  // After the stable sort, equal keys are neighbours; freeing the later one keeps the merge.
  for (int i = GetCount() - 1; i > 0; --i) {
    if (SameKey(DualAt(i), DualAt(i - 1))) FreeItemAt(i);
  }
}

void TTabrixDualCollection::DeleteKeyUp(TGridAxis Axis, int ID) {
  // Sorting by Axis makes the items at or above ID the list's tail, so the loop stops at the first
  // lower key.
  SetSortByID2(Axis == TGridAxis::Row);
  for (int i = GetCount() - 1; i >= 0 && KeyOf(DualAt(i), Axis) >= ID; --i) FreeItemAt(i);
  // A copy, because StoreSpan with two zero spans removes items from FSpanList.
  const std::vector<TTabrixDualCollectionItem*> spanning = FSpanList;
  for (TTabrixDualCollectionItem* item : spanning) {
    const int key = KeyOf(item, Axis);
    // A merge at row 8 with span 4 (8 to 12) becomes span 10 - 1 - 8 = 1 for ID 10, covering rows
    // 8 and 9.
    if (static_cast<long long>(key) + SpanOf(item, Axis) >= ID)
      StoreSpan(item, Axis, static_cast<uint16_t>(ID - 1 - key));
  }
  RecomputeHighestIDs();
}

void TTabrixDualCollection::InsertKey(TGridAxis Axis, int ID) {
  const long long maxKey = MaxKeyOf(Axis);
  // When the largest key moves, it becomes maxKey + 1; CheckItemID raises before any item has
  // changed.
  if (maxKey >= ID) CheckItemID(maxKey + 1);
  // Without merges, items below the gap in the list's own order need no visit.
  const bool stopEarly = OrderedBy(Axis) && FSpanList.empty();
  int& highest = HighestOf(Axis);
  for (int i = GetCount() - 1; i >= 0; --i) {
    TTabrixDualCollectionItem* item = DualAt(i);
    const int key = KeyOf(item, Axis);
    const uint16_t span = SpanOf(item, Axis);
    // Inserting column 4 moves a cell at 6 to 7 and widens a merge at 2 with span 3 (2 to 5) to
    // span 4.
    if (key >= ID) {
      SetKeyOf(item, Axis, key + 1);
      highest = std::max(highest, key + 1);
    } else if (static_cast<long long>(key) + span >= ID) {
      // A merge at the widest span the key can hold loses its far edge instead.
      if (span < UINT16_MAX) StoreSpan(item, Axis, span + 1);
    } else if (stopEarly) {
      break;
    }
  }
}

void TTabrixDualCollection::MoveKey(TGridAxis Axis, int From, int To, int LastCol, int LastRow) {
  if (From == To) return;
  const int low = std::min(From, To);
  const int high = std::max(From, To);
  // Moving forward shifts the lines in between back by one. From 2 to 5, the cell at 2 goes to 5
  // and cells at 3 to 5 go to 2 to 4.
  const int step = To > From ? -1 : 1;
  bool moved = false;
  // Keys change while positions stay, so the list is sorted afterwards.
  for (TCollectionItem* entry : FItems) {
    auto* item = static_cast<TTabrixDualCollectionItem*>(entry);
    const int key = KeyOf(item, Axis);
    if (key == From) {
      SetKeyOf(item, Axis, To);
      // The moved line's merge loses its span along the moved axis.
      StoreSpan(item, Axis, 0);
      moved = true;
    } else if (key >= low && key <= high) {
      SetKeyOf(item, Axis, key + step);
      moved = true;
    }
  }
  RecomputeHighestIDs();
  if (moved) {
    Sort();
    // Moved lines can push merges past the grid or onto other cells, so every span is checked
    // again.
    CheckAllSpans(LastCol, LastRow, Axis);
  }
}

void TTabrixDualCollection::CheckAllSpans(int LastCol, int LastRow, TGridAxis Moved) {
  // A copy, because cutting a span to zero can remove items from FSpanList.
  const std::vector<TTabrixDualCollectionItem*> spanning = FSpanList;
  for (auto it = spanning.rbegin(); it != spanning.rend(); ++it) {
    CutSpanToGrid(*it, TGridAxis::Col, LastCol);
    CutSpanToGrid(*it, TGridAxis::Row, LastRow);
    CutSpanBeforeInnerItems(*it, Moved);
  }
  // Each pair is tried both ways, as each merge may cut the other.
  for (TTabrixDualCollectionItem* a : spanning) {
    for (const TTabrixDualCollectionItem* b : spanning) {
      if (a == b) continue;
      CutCrossingSpans(a, b, TGridAxis::Col);
      CutCrossingSpans(a, b, TGridAxis::Row);
    }
  }
}

// Ends the span at the grid's edge and before the first cell that stands in the item's first
// row (column span) or first column (row span).
void TTabrixDualCollection::CutSpanToGrid(TTabrixDualCollectionItem* Item, TGridAxis Axis, int Last) {
  const long long key = KeyOf(Item, Axis);
  long long span = SpanOf(Item, Axis);
  // Clamped to the grid: key 8 with span 5 and Last 10 gives span 2.
  if (key + span > Last) span = std::max(0LL, Last - key);
  const long long across = KeyOf(Item, Across(Axis));
  // Each position along the first row or column is checked; the first occupied one ends the span
  // before it.
  for (long long k = 1; k <= span; ++k) {
    const bool occupied = Axis == TGridAxis::Col ? ExistsAt(key + k, across) : ExistsAt(across, key + k);
    if (occupied) {
      span = k - 1;
      break;
    }
  }
  StoreSpan(Item, Axis, static_cast<uint16_t>(span));
}

// A cell that a move brought below the item's first row and right of its first column would
// be hidden under it: the span along Axis ends before the nearest such cell, as if the moved
// line split the merge.
void TTabrixDualCollection::CutSpanBeforeInnerItems(TTabrixDualCollectionItem* Item, TGridAxis Axis) {
  const long long col = Item->GetID();
  const long long row = Item->GetID2();
  long long nearest = LLONG_MAX;
  // The area leaves out the merge's first row and first column, so only cells strictly inside it
  // count.
  VisitItemsInArea(col + 1, col + Item->GetSpan1(), row + 1, row + Item->GetSpan2(),
                   [&](int Index) { nearest = std::min<long long>(nearest, KeyOf(DualAt(Index), Axis)); });
  // A merge at column 2 whose nearest inner cell sits at column 5 gets span 5 - 1 - 2 = 2,
  // covering columns 2 to 4.
  if (nearest != LLONG_MAX) StoreSpan(Item, Axis, static_cast<uint16_t>(nearest - 1 - KeyOf(Item, Axis)));
}

// When B starts inside A's span along Axis and B's other span reaches into A's first line from
// before it, A's span ends before B.
void TTabrixDualCollection::CutCrossingSpans(TTabrixDualCollectionItem* A, const TTabrixDualCollectionItem* B,
                                             TGridAxis Axis) {
  const TGridAxis across = Across(Axis);
  const long long aKey = KeyOf(A, Axis);
  const long long bKey = KeyOf(B, Axis);
  const long long aAcross = KeyOf(A, across);
  const long long bAcross = KeyOf(B, across);
  // Example along columns: A at column 2 with span 4 and B at column 4 make startsInside true.
  const bool startsInside = aKey < bKey && bKey <= aKey + SpanOf(A, Axis);
  const bool reachesFirstLine = bAcross < aAcross && aAcross <= bAcross + SpanOf(B, across);
  // Continuing the example: A at row 5, and B at row 3 with row span 2, reaches it; A's span
  // becomes 4 - 1 - 2 = 1.
  if (startsInside && reachesFirstLine) StoreSpan(A, Axis, static_cast<uint16_t>(bKey - 1 - aKey));
}

const TCollectionItems& TTabrixDualCollection::MakeListID1(int ColID, int FromRow, int ToRow, int& First, int& Last) {
  return MakeList(TGridAxis::Col, ColID, FromRow, ToRow, First, Last);
}

const TCollectionItems& TTabrixDualCollection::MakeListID2(int RowID, int FromCol, int ToCol, int& First, int& Last) {
  return MakeList(TGridAxis::Row, RowID, FromCol, ToCol, First, Last);
}

bool TTabrixDualCollection::RowRange(int RowID, int& First, int& Last) const {
  // Only answers when the list is in row order; otherwise the range is left unset.
  if (!FSortByID2) return false;
  TTabrixDualCollectionItem* item = nullptr;
  // Column 0 is the lowest key in a row, so the search lands on the row's first cell.
  FindItemID(0, RowID, item, First);
  // An empty row leaves Last at First - 1.
  for (Last = First - 1; Last + 1 < GetCount() && DualAt(Last + 1)->GetID2() == RowID;) ++Last;
  return true;
}

const TCollectionItems& TTabrixDualCollection::MakeList(TGridAxis Axis, int Key, int From, int To, int& First,
                                                        int& Last) {
  // Ordering by Axis makes the cells of the line between From and To contiguous.
  SetSortByID2(Axis == TGridAxis::Row);
  const auto find = [&](int other, int& index) {
    TTabrixDualCollectionItem* item = nullptr;
    return Axis == TGridAxis::Col ? FindItemID(Key, other, item, index) : FindItemID(other, Key, item, index);
  };
  find(From, First);
  const TGridAxis across = Across(Axis);
  // The first found position must hold a cell of the line within From to To; otherwise the range
  // is empty (First 0, Last -1).
  const bool inRange = First < GetCount() && KeyOf(DualAt(First), Axis) == Key &&
                       KeyOf(DualAt(First), across) >= From && KeyOf(DualAt(First), across) <= To;
  if (!inRange) {
    First = 0;
    Last = -1;
    return FItems;
  }
  int toIndex = 0;
  // When To is absent, its insertion point minus one is the last cell below it.
  Last = find(To, toIndex) ? toIndex : toIndex - 1;
  return FItems;
}

// A merge made or changed one at a time moves in the tiles; the tiles are not made again.
void TTabrixDualCollection::StoreSpan(TTabrixDualCollectionItem* Item, TGridAxis Axis, uint16_t Value) {
  if (Value == SpanOf(Item, Axis)) return;
  // Untiled under its old extent and tiled again after the change, so the tile lists match the
  // spans.
  if (FSpanTiles.Valid && Item->IsSpanning()) UntileSpan(Item);
  if (!Item->IsSpanning()) {
    FSpanList.push_back(Item);
    Item->SetItemFlag(TTabrixDualCollectionItem::kSpanningFlag, true);
  }
  // Indexing creates a zero entry for a cell that was not spanning.
  TTabrixItemSpans& spans = FSpans[Item];
  (Axis == TGridAxis::Col ? spans.Cols : spans.Rows) = Value;
  if (spans.Cols == 0 && spans.Rows == 0) {
    LeaveSpanList(Item);
  } else if (FSpanTiles.Valid) {
    TileSpan(Item);
  }
}

void TTabrixDualCollection::GrowOrShrinkSpan(TTabrixDualCollectionItem* Item, TGridAxis Axis, uint16_t Value) {
  const uint16_t old = SpanOf(Item, Axis);
  if (Value == old) return;
  // Only growing frees cells. Along columns, a merge at column 3 with span 1 over rows 5 and 6
  // grown to 3 frees columns 5 and 6 in rows 5 and 6.
  if (Value > old) {
    const long long key = KeyOf(Item, Axis);
    const long long across = KeyOf(Item, Across(Axis));
    const long long acrossEnd = across + SpanOf(Item, Across(Axis));
    if (Axis == TGridAxis::Col) {
      FreeItemsInArea(key + old + 1, key + Value, across, acrossEnd, Item);
    } else {
      FreeItemsInArea(across, acrossEnd, key + old + 1, key + Value, Item);
    }
  }
  StoreSpan(Item, Axis, Value);
}

void TTabrixDualCollection::LeaveSpanList(TTabrixDualCollectionItem* Item) {
  if (FSpanTiles.Valid) UntileSpan(Item);
  // Searched from the back, where a recently added merge sits; base() of the next iterator is the
  // element found.
  auto it = std::find(FSpanList.rbegin(), FSpanList.rend(), Item);
  if (it != FSpanList.rend()) FSpanList.erase(std::next(it).base());
  FSpans.erase(Item);
  Item->SetItemFlag(TTabrixDualCollectionItem::kSpanningFlag, false);
}

namespace {

// Tiles of 64 x 64 positions; a merge over more than 64 tiles is asked about every time instead.
constexpr int kTileShift = 6;
constexpr long long kMostTilesListed = 64;

unsigned long long TileKey(long long Col, long long Row) {
  // The tile column goes in the high 32 bits and the tile row in the low ones.
  return (static_cast<unsigned long long>(Col >> kTileShift) << 32) |
         static_cast<unsigned long long>(Row >> kTileShift);
}

bool Covers(const TTabrixDualCollectionItem* Item, long long Col, long long Row) {
  const long long col = Item->GetID();
  const long long row = Item->GetID2();
  // Bounds are inclusive: span 0 covers only the anchor cell.
  return Col >= col && Col <= col + Item->GetSpan1() && Row >= row && Row <= row + Item->GetSpan2();
}

}  // namespace

// Calls Visit with the tile list of every tile the merge covers, or with the list of wide merges.
template <class TVisit>
void TTabrixDualCollection::ForEachTileOf(const TTabrixDualCollectionItem* Item, TVisit Visit) const {
  const long long col1 = Item->GetID() >> kTileShift;
  const long long col2 = (static_cast<long long>(Item->GetID()) + Item->GetSpan1()) >> kTileShift;
  const long long row1 = Item->GetID2() >> kTileShift;
  const long long row2 = (static_cast<long long>(Item->GetID2()) + Item->GetSpan2()) >> kTileShift;
  // Columns 0 to 1000 (16 tiles) and rows 0 to 300 (5 tiles) make 80 tiles, above 64, so the merge
  // goes to Wide.
  if ((col2 - col1 + 1) * (row2 - row1 + 1) > kMostTilesListed) {
    Visit(FSpanTiles.Wide);
    return;
  }
  for (long long col = col1; col <= col2; ++col) {
    for (long long row = row1; row <= row2; ++row)
      Visit(FSpanTiles.ByTile[TileKey(col << kTileShift, row << kTileShift)]);
  }
}

void TTabrixDualCollection::TileSpan(TTabrixDualCollectionItem* Item) const {
  ForEachTileOf(Item, [Item](std::vector<TTabrixDualCollectionItem*>& Tile) { Tile.push_back(Item); });
}

// Walks the same tiles as TileSpan, so it must run before the item's keys or spans change.
void TTabrixDualCollection::UntileSpan(const TTabrixDualCollectionItem* Item) const {
  ForEachTileOf(Item, [Item](std::vector<TTabrixDualCollectionItem*>& Tile) {
    const auto it = std::find(Tile.begin(), Tile.end(), Item);
    if (it != Tile.end()) Tile.erase(it);
  });
}

void TTabrixDualCollection::TileSpans() const {
  FSpanTiles.ByTile.clear();
  FSpanTiles.Wide.clear();
  for (TTabrixDualCollectionItem* item : FSpanList) TileSpan(item);
  FSpanTiles.Valid = true;
}

TTabrixDualCollectionItem* TTabrixDualCollection::SpanningItemAt(int Col, int Row) const {
  // Without merges, nothing is tiled.
  if (FSpanList.empty()) return nullptr;
  if (!FSpanTiles.Valid) TileSpans();
  // Only the tile holding the position is read, and then the wide merges.
  const auto tile = FSpanTiles.ByTile.find(TileKey(Col, Row));
  if (tile != FSpanTiles.ByTile.end()) {
    for (TTabrixDualCollectionItem* item : tile->second) {
      if (Covers(item, Col, Row)) return item;
    }
  }
  for (TTabrixDualCollectionItem* item : FSpanTiles.Wide) {
    if (Covers(item, Col, Row)) return item;
  }
  return nullptr;
}

// Looks every position up when the area is small against the list, else scans the list once
// from the end, so that freeing the visited item leaves the positions still to visit unchanged.
void TTabrixDualCollection::VisitItemsInArea(long long Col1, long long Col2, long long Row1, long long Row2,
                                             const std::function<void(int)>& Visit) const {
  // An empty area visits nothing.
  if (Col1 > Col2 || Row1 > Row2) return;
  // A 3 by 3 area in a store of 100 items takes 9 lookups; an area larger than the item count
  // scans the list once.
  const long long area = (Col2 - Col1 + 1) * (Row2 - Row1 + 1);
  if (area <= GetCount()) {
    for (long long col = Col1; col <= Col2; ++col) {
      for (long long row = Row1; row <= Row2; ++row) {
        // Positions past INT_MAX cannot hold a cell.
        if (col > INT_MAX || row > INT_MAX) continue;
        TTabrixDualCollectionItem* item = nullptr;
        int index = 0;
        if (FindItemID(static_cast<int>(col), static_cast<int>(row), item, index)) Visit(index);
      }
    }
  } else {
    for (int i = GetCount() - 1; i >= 0; --i) {
      const TTabrixDualCollectionItem* item = DualAt(i);
      if (item->GetID() >= Col1 && item->GetID() <= Col2 && item->GetID2() >= Row1 && item->GetID2() <= Row2) Visit(i);
    }
  }
}

void TTabrixDualCollection::FreeItemsInArea(long long Col1, long long Col2, long long Row1, long long Row2,
                                            const TTabrixDualCollectionItem* Keep) {
  bool freedHighest = false;
  VisitItemsInArea(Col1, Col2, Row1, Row2, [&](int Index) {
    const TTabrixDualCollectionItem* item = DualAt(Index);
    if (item == Keep) return;
    // Highest IDs are recomputed only when a freed cell carried one of them.
    freedHighest = freedHighest || item->GetID() == FHighestID1 || item->GetID2() == FHighestID2;
    FreeItemAt(Index);
  });
  if (freedHighest) RecomputeHighestIDs();
}

void TTabrixDualCollection::RecomputeHighestIDs() {
  FHighestID1 = -1;
  FHighestID2 = -1;
  for (TCollectionItem* entry : FItems) {
    const auto* item = static_cast<const TTabrixDualCollectionItem*>(entry);
    FHighestID1 = std::max(FHighestID1, item->GetID());
    FHighestID2 = std::max(FHighestID2, item->GetID2());
  }
}

long long TTabrixDualCollection::MaxKeyOf(TGridAxis Axis) const {
  // An empty store reports -1, so InsertKey checks nothing.
  if (GetCount() == 0) return -1;
  // In Axis order, the last item holds the largest key.
  if (OrderedBy(Axis)) return KeyOf(DualAt(GetCount() - 1), Axis);
  long long result = -1;
  for (TCollectionItem* entry : FItems) {
    result = std::max<long long>(result, KeyOf(static_cast<const TTabrixDualCollectionItem*>(entry), Axis));
  }
  return result;
}

void TTabrixDualCollection::Assign(TPersistent* Source) {
  // The order is copied from another cell store before the base copy; assigning a store to itself
  // skips it.
  if (auto* source = dynamic_cast<TTabrixDualCollection*>(Source); source != nullptr && source != this) {
    FSortByID2 = source->FSortByID2;
  }
  TTabrixCollection::Assign(Source);
  // The items were replaced, so the tiles are rebuilt on the next lookup and the highest IDs are
  // recomputed.
  FSpanTiles.Valid = false;
  RecomputeHighestIDs();
}
