// Putting the cell store in order again after its keys changed. Keys are unique, so any stable
// sort gives the same list; counting sorts on the two keys read each item once and compare
// nothing, which matters for a store of a million cells. When only the rows changed places, each
// column is put in order in its own stretch of the list, mostly without reading its cells again.
#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "grid/model/TabrixDualCollection.h"

namespace {

// Key tables may run this far beyond four entries an item.
constexpr long long kRowTableSlack = 1024;

// A stable sort of Count entries by Key(i), a key from 0 to Range - 1: Put(place, i) writes entry
// i to its place in the sorted order.
template <class KeyOf, class PutAt>
void CountingSort(size_t Count, int Range, KeyOf Key, PutAt Put) {
  std::vector<int> starts(static_cast<size_t>(Range) + 1, 0);
  for (size_t i = 0; i < Count; ++i) ++starts[Key(i) + 1];
  for (int key = 0; key < Range; ++key) starts[key + 1] += starts[key];
  for (size_t i = 0; i < Count; ++i) Put(starts[Key(i)]++, i);
}

// A stretch of the list holding the items of one column, and what walking it showed.
struct TColumnRun {
  int Start = 0;
  int Length = 0;
  int Column = 0;
  // The row of its first item before the rows moved.
  int FirstRow = 0;
  // Its items held the rows FirstRow, FirstRow + 1, ... one each.
  bool RowAfterRow = true;
};

// Below this many items a column on average, walking the columns side by side gains nothing.
constexpr size_t kShortestMeanRun = 8;

const TTabrixDualCollectionItem* DualItem(const TCollectionItem* Item) {
  return static_cast<const TTabrixDualCollectionItem*>(Item);
}

// The column runs of a list ordered column by column, each end found by doubling steps and then
// halving them, so a run costs reads of a few items only. None when the columns are too short.
std::vector<TColumnRun> ColumnRuns(const std::vector<TCollectionItem*>& Items) {
  std::vector<TColumnRun> runs;
  const size_t count = Items.size();
  for (size_t start = 0; start < count;) {
    if (runs.size() > count / kShortestMeanRun) return {};
    const int column = DualItem(Items[start])->GetID();
    const auto inColumn = [&](size_t Position) {
      return Position < count && DualItem(Items[Position])->GetID() == column;
    };
    size_t inside = start;  // the last position known to hold the column
    size_t step = 1;
    for (; inColumn(inside + step); step *= 2) inside += step;
    for (step /= 2; step > 0; step /= 2) {
      if (inColumn(inside + step)) inside += step;
    }
    runs.push_back({static_cast<int>(start), static_cast<int>(inside - start + 1), column,
                    DualItem(Items[start])->GetID2(), true});
    start = inside + 1;
  }
  return runs;
}

// Rows walked at once: their cells stay near at hand while every column passes over them.
constexpr int kBlockRows = 64;

// Calls Visit(run, first, end) for spans of the runs' offsets, every offset once. Cells of one
// row are mostly made together and lie side by side in memory, while the rows lie anywhere once
// they have been sorted; so the columns are walked side by side, a block of rows at a time: the
// first column brings the block's rows near, where the other columns find them.
template <class TVisit>
void VisitInRowBlocks(std::vector<TColumnRun>& Runs, TVisit Visit) {
  std::vector<TColumnRun*> longestFirst;
  longestFirst.reserve(Runs.size());
  for (TColumnRun& run : Runs) longestFirst.push_back(&run);
  std::sort(longestFirst.begin(), longestFirst.end(),
            [](const TColumnRun* A, const TColumnRun* B) { return A->Length > B->Length; });
  size_t active = longestFirst.size();
  for (int first = 0; active > 0; first += kBlockRows) {
    while (active > 0 && longestFirst[active - 1]->Length <= first) --active;
    for (size_t run = 0; run < active; ++run) {
      Visit(*longestFirst[run], first, std::min(longestFirst[run]->Length, first + kBlockRows));
    }
  }
}

// For a run that held the rows First .. First + Length - 1 one each, row after row: the offset
// of the item that goes to each place, read from the new rows alone. Nothing when the new rows
// are not one each of a range as long as the run.
template <class TNewRow>
std::vector<int> SourcesRowAfterRow(int First, int Length, TNewRow NewRowOf) {
  long long lowest = NewRowOf(First);
  for (int offset = 1; offset < Length; ++offset) lowest = std::min<long long>(lowest, NewRowOf(First + offset));
  std::vector<int> sources(Length, -1);
  for (int offset = 0; offset < Length; ++offset) {
    const long long place = NewRowOf(First + offset) - lowest;
    if (place >= Length || sources[place] >= 0) return {};
    sources[place] = offset;
  }
  return sources;
}

// Puts the items of any run in the order of their rows, the same row twice (a damaged store) in
// the order they had.
void SortByRows(const TColumnRun& Run, std::vector<TCollectionItem*>& Items) {
  std::vector<std::pair<int, TCollectionItem*>> rows;
  rows.reserve(Run.Length);
  for (int i = Run.Start; i < Run.Start + Run.Length; ++i) rows.emplace_back(DualItem(Items[i])->GetID2(), Items[i]);
  std::stable_sort(rows.begin(), rows.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  for (int i = 0; i < Run.Length; ++i) Items[Run.Start + i] = rows[i].second;
}

// Puts each run in the order of its items' new rows, in its own stretch of Items.
template <class TNewRow>
void PutColumnsInOrder(const std::vector<TColumnRun>& Runs, TNewRow NewRowOf, std::vector<TCollectionItem*>& Items) {
  std::vector<TCollectionItem*> column;
  // Full columns over the same rows, the usual case, share where their items go.
  std::vector<int> sources;
  const TColumnRun* sourcesOf = nullptr;
  for (const TColumnRun& run : Runs) {
    if (run.RowAfterRow &&
        (sourcesOf == nullptr || run.FirstRow != sourcesOf->FirstRow || run.Length != sourcesOf->Length)) {
      sources = SourcesRowAfterRow(run.FirstRow, run.Length, NewRowOf);
      sourcesOf = &run;
    }
    if (!run.RowAfterRow || sources.empty()) {
      SortByRows(run, Items);
      continue;
    }
    column.assign(Items.begin() + run.Start, Items.begin() + run.Start + run.Length);
    for (int place = 0; place < run.Length; ++place) Items[run.Start + place] = column[sources[place]];
  }
}

}  // namespace

void TTabrixDualCollection::Sort() {
  const std::vector<TCollectionItem*> items = FItems.ToVector();
  std::vector<TItemKeys> keys;
  keys.reserve(items.size());
  for (const TCollectionItem* item : items) keys.push_back({DualItem(item)->GetID(), DualItem(item)->GetID2()});
  SortByKeys(keys, items);
}

void TTabrixDualCollection::PermuteID2(const std::vector<int>& NewID2, int From) {
  FSpanTiles.Valid = false;
  // The walks below set the cells' rows without a word to the store: its kept keys go once for all.
  FItems.ForgetKeys();
  // One unsigned comparison tells the rows that move (From and on, within NewID2) from the rest.
  const unsigned from = static_cast<unsigned>(std::max(From, 0));
  const unsigned moving = NewID2.size() > from ? static_cast<unsigned>(NewID2.size()) - from : 0;
  const int* newRows = NewID2.data();
  const auto newRowOf = [from, moving, newRows](int Row) {
    return static_cast<unsigned>(Row) - from < moving ? newRows[Row] : Row;
  };
  std::vector<TCollectionItem*> items = FSortByID2 ? std::vector<TCollectionItem*>{} : FItems.ToVector();
  std::vector<TColumnRun> runs = ColumnRuns(items);
  if (runs.empty()) {
    FHighestID2 = -1;
    for (int i = 0; i < GetCount(); ++i) {
      DualAt(i)->SetID2KeysForgotten(newRowOf(DualAt(i)->GetID2()));
      FHighestID2 = std::max(FHighestID2, DualAt(i)->GetID2());
    }
    Sort();
    return;
  }
  // The runs were found by bisection, which trusts the list to be in column order within each
  // column's stretch; columns out of order with each other are put in order from scratch.
  const bool columnOrder = std::adjacent_find(runs.begin(), runs.end(), [](const TColumnRun& A, const TColumnRun& B) {
                             return A.Column >= B.Column;
                           }) == runs.end();
  int highest = -1;
  VisitInRowBlocks(runs, [&](TColumnRun& Run, int First, int End) {
    TCollectionItem* const* run = items.data() + Run.Start;
    const long long firstRow = Run.FirstRow;
    // Differences gathered in bits rather than branched on let the walk run ahead of the memory
    // it waits for; for the same reason the walk reads nothing but the rows.
    long long otherRows = 0;
    int highestHere = highest;
    for (int offset = First; offset < End; ++offset) {
      auto* item = static_cast<TTabrixDualCollectionItem*>(run[offset]);
      const int row = item->GetID2();
      otherRows |= row ^ (firstRow + offset);
      const int newRow = newRowOf(row);
      item->SetID2KeysForgotten(newRow);
      highestHere = std::max(highestHere, newRow);
    }
    highest = highestHere;
    Run.RowAfterRow = Run.RowAfterRow && otherRows == 0;
  });
  FHighestID2 = highest;
  if (!columnOrder) {
    Sort();
    return;
  }
  PutColumnsInOrder(runs, newRowOf, items);
  FItems.Assign(items);
}

void TTabrixDualCollection::SortByKeys(const std::vector<TItemKeys>& Keys, const std::vector<TCollectionItem*>& Items) {
  const int TItemKeys::*major = FSortByID2 ? &TItemKeys::ID2 : &TItemKeys::ID1;
  const int TItemKeys::*minor = FSortByID2 ? &TItemKeys::ID1 : &TItemKeys::ID2;
  int highest1 = -1;
  int highest2 = -1;
  int lowest = 0;
  // Whether the list is out of order by the minor key, as it is not when the order flips.
  bool minorOutOfOrder = false;
  int minorBefore = INT_MIN;
  for (const TItemKeys& keys : Keys) {
    lowest = std::min({lowest, keys.ID1, keys.ID2});
    highest1 = std::max(highest1, keys.ID1);
    highest2 = std::max(highest2, keys.ID2);
    minorOutOfOrder |= keys.*minor < minorBefore;
    minorBefore = keys.*minor;
  }
  // Counting pays while the keys do not spread far beyond the number of items (the bulk deletion
  // marks doomed items with the highest key there is).
  const long long room = 4LL * GetCount() + kRowTableSlack;
  if (lowest < 0 || highest1 >= room || highest2 >= room) {
    std::vector<int> order(Keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&Keys, major, minor](int a, int b) {
      const TItemKeys& x = Keys[a];
      const TItemKeys& y = Keys[b];
      return x.*major != y.*major ? x.*major < y.*major : x.*minor < y.*minor;
    });
    FItems.AssignEach(order.size(), [&Items, &order](size_t Index) { return Items[order[Index]]; });
    return;
  }
  // The minor key first, then the major one; a stable pass over keys in order leaves them as they
  // are. The passes write into buffers not filled beforehand.
  const size_t count = Keys.size();
  const int majorRange = (FSortByID2 ? highest2 : highest1) + 1;
  const int minorRange = (FSortByID2 ? highest1 : highest2) + 1;
  const auto majorAt = [&Keys, major](size_t Position) { return Keys[Position].*major; };
  auto sorted = std::make_unique_for_overwrite<TCollectionItem*[]>(count);
  if (minorOutOfOrder) {
    auto byMinor = std::make_unique_for_overwrite<size_t[]>(count);
    CountingSort(
        count, minorRange, [&Keys, minor](size_t Position) { return Keys[Position].*minor; },
        [&byMinor](int Place, size_t Position) { byMinor[Place] = Position; });
    CountingSort(
        count, majorRange, [&byMinor, &majorAt](size_t Index) { return majorAt(byMinor[Index]); },
        [&sorted, &Items, &byMinor](int Place, size_t Index) { sorted[Place] = Items[byMinor[Index]]; });
  } else {
    CountingSort(count, majorRange, majorAt,
                 [&sorted, &Items](int Place, size_t Position) { sorted[Place] = Items[Position]; });
  }
  FItems.AssignEach(count, [&sorted](size_t Index) { return sorted[Index]; });
}
