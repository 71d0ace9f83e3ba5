// Putting the cell store in order again after its keys changed. Keys are unique, so any stable
// sort gives the same list; counting sorts on the two keys read each item once and compare
// nothing, which matters for a store of a million cells.
#include <algorithm>
#include <numeric>
#include <utility>

#include "grid/core/TabrixDualCollection.h"

namespace {

// Key tables may run this far beyond four entries an item.
constexpr long long kRowTableSlack = 1024;

// The positions of Order sorted stably by a key from 0 to Range - 1.
template <class KeyOf>
std::vector<int> CountingOrder(const std::vector<int>& Order, int Range, KeyOf Key) {
  std::vector<int> starts(static_cast<size_t>(Range) + 1, 0);
  for (int position : Order) ++starts[Key(position) + 1];
  for (int key = 0; key < Range; ++key) starts[key + 1] += starts[key];
  std::vector<int> sorted(Order.size());
  for (int position : Order) sorted[starts[Key(position)]++] = position;
  return sorted;
}

// A stretch of the list holding the items of one column.
struct TColumnRun {
  int Start;
  int Length;
};

// Below this many items a column on average, walking the columns side by side gains nothing.
constexpr size_t kShortestMeanRun = 8;

int ColumnAt(const std::vector<TCollectionItem*>& Items, size_t Position) {
  return static_cast<const TTabrixDualCollectionItem*>(Items[Position])->GetID();
}

// The column runs of a list ordered column by column, each end found by doubling steps and then
// halving them, so a run costs reads of a few items only. None when the columns are too short.
std::vector<TColumnRun> ColumnRuns(const std::vector<TCollectionItem*>& Items) {
  std::vector<TColumnRun> runs;
  const size_t count = Items.size();
  for (size_t start = 0; start < count;) {
    if (runs.size() > count / kShortestMeanRun) return {};
    const int column = ColumnAt(Items, start);
    size_t inside = start;  // the last position known to hold the column
    size_t step = 1;
    while (inside + step < count && ColumnAt(Items, inside + step) == column) {
      inside += step;
      step *= 2;
    }
    for (step /= 2; step > 0; step /= 2) {
      if (inside + step < count && ColumnAt(Items, inside + step) == column) inside += step;
    }
    runs.push_back({static_cast<int>(start), static_cast<int>(inside - start + 1)});
    start = inside + 1;
  }
  return runs;
}

// Calls Visit with every position of the list once. Cells of one row are mostly made together
// and lie side by side in memory, while the rows lie anywhere once they have been sorted; so
// with the list in column order the columns are walked side by side, a row at a time, which
// reads far fewer places in memory than walking the list. The runs only steer the order of the
// visits, so a list out of order costs time, never a result.
template <class TVisit>
void VisitRowByRow(const std::vector<TCollectionItem*>& Items, bool ByRow, TVisit Visit) {
  std::vector<TColumnRun> runs = ByRow ? std::vector<TColumnRun>{} : ColumnRuns(Items);
  if (runs.empty()) runs.push_back({0, static_cast<int>(Items.size())});
  std::sort(runs.begin(), runs.end(), [](const TColumnRun& A, const TColumnRun& B) { return A.Length > B.Length; });
  size_t active = runs.size();
  for (int offset = 0; active > 0; ++offset) {
    while (active > 0 && runs[active - 1].Length <= offset) --active;
    for (size_t run = 0; run < active; ++run) Visit(runs[run].Start + offset);
  }
}

}  // namespace

void TTabrixDualCollection::Sort() {
  std::vector<TItemKeys> keys;
  keys.reserve(FItems.size());
  for (int i = 0; i < GetCount(); ++i) keys.push_back({DualAt(i)->GetID(), DualAt(i)->GetID2()});
  SortByKeys(keys);
}

void TTabrixDualCollection::PermuteID2(const std::vector<int>& NewID2, int From) {
  std::vector<TItemKeys> keys(FItems.size());
  int highest = -1;
  VisitRowByRow(FItems, FSortByID2, [&](int Position) {
    TTabrixDualCollectionItem* item = DualAt(Position);
    int row = item->GetID2();
    if (row >= From && row < static_cast<int>(NewID2.size())) {
      row = NewID2[row];
      item->SetID2(row);
    }
    keys[Position] = {item->GetID(), row};
    highest = std::max(highest, row);
  });
  FHighestID2 = highest;
  if (!FSortByID2 && SortColumnsByRow(keys)) return;
  SortByKeys(keys);
}

bool TTabrixDualCollection::SortColumnsByRow(const std::vector<TItemKeys>& Keys) {
  // A table of rows as long as the highest row pays only while rows do not spread far beyond
  // the number of items.
  const int count = static_cast<int>(Keys.size());
  if (FHighestID2 >= 4LL * count + kRowTableSlack) return false;
  std::vector<TCollectionItem*> sorted(FItems.size(), nullptr);
  std::vector<int> atRow;
  for (int start = 0; start < count;) {
    // A store not in column order, or with a row below zero, is left to the general sort.
    if (start > 0 && Keys[start].ID1 < Keys[start - 1].ID1) return false;
    int end = start;
    int lowest = Keys[start].ID2;
    int highest = Keys[start].ID2;
    for (; end < count && Keys[end].ID1 == Keys[start].ID1; ++end) {
      lowest = std::min(lowest, Keys[end].ID2);
      highest = std::max(highest, Keys[end].ID2);
    }
    if (lowest < 0) return false;
    const long long spread = static_cast<long long>(highest) - lowest;
    if (spread + 1 == end - start) {
      // A cell in every row of the column's range: its row is its place.
      for (int i = start; i < end; ++i) {
        // The same key twice (a damaged store): the general sort keeps both in their order.
        TCollectionItem*& place = sorted[start + Keys[i].ID2 - lowest];
        if (place != nullptr) return false;
        place = FItems[i];
      }
    } else if (spread < 4LL * (end - start)) {
      // Rows close together: put in order through a table of the rows.
      if (atRow.empty()) atRow.assign(static_cast<size_t>(FHighestID2) + 1, -1);
      for (int i = start; i < end; ++i) {
        if (atRow[Keys[i].ID2] >= 0) return false;
        atRow[Keys[i].ID2] = i;
      }
      int next = start;
      for (int row = lowest; row <= highest; ++row) {
        if (atRow[row] >= 0) sorted[next++] = FItems[std::exchange(atRow[row], -1)];
      }
    } else {
      // A few cells far apart: by comparing.
      std::vector<int> order(end - start);
      std::iota(order.begin(), order.end(), start);
      std::stable_sort(order.begin(), order.end(), [&Keys](int A, int B) { return Keys[A].ID2 < Keys[B].ID2; });
      for (int i = start; i < end; ++i) sorted[i] = FItems[order[i - start]];
    }
    start = end;
  }
  FItems.swap(sorted);
  return true;
}

void TTabrixDualCollection::SortByKeys(const std::vector<TItemKeys>& Keys) {
  int highest1 = -1;
  int highest2 = -1;
  bool countable = true;
  for (const TItemKeys& keys : Keys) {
    countable = countable && keys.ID1 >= 0 && keys.ID2 >= 0;
    highest1 = std::max(highest1, keys.ID1);
    highest2 = std::max(highest2, keys.ID2);
  }
  // Counting pays while the keys do not spread far beyond the number of items (the bulk deletion
  // marks doomed items with the highest key there is).
  const long long room = 4LL * GetCount() + kRowTableSlack;
  if (!countable || highest1 >= room || highest2 >= room) {
    std::vector<int> order(Keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    const bool byID2 = FSortByID2;
    std::stable_sort(order.begin(), order.end(), [&Keys, byID2](int a, int b) {
      const TItemKeys& x = Keys[a];
      const TItemKeys& y = Keys[b];
      if (byID2) return x.ID2 != y.ID2 ? x.ID2 < y.ID2 : x.ID1 < y.ID1;
      return x.ID1 != y.ID1 ? x.ID1 < y.ID1 : x.ID2 < y.ID2;
    });
    Reorder(order);
    return;
  }
  std::vector<int> order(Keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  const auto id1 = [&Keys](int Position) { return Keys[Position].ID1; };
  const auto id2 = [&Keys](int Position) { return Keys[Position].ID2; };
  // The minor key first, then the major one.
  order = FSortByID2 ? CountingOrder(CountingOrder(order, highest1 + 1, id1), highest2 + 1, id2)
                     : CountingOrder(CountingOrder(order, highest2 + 1, id2), highest1 + 1, id1);
  Reorder(order);
}

void TTabrixDualCollection::Reorder(const std::vector<int>& Order) {
  std::vector<TCollectionItem*> sorted(FItems.size());
  for (size_t i = 0; i < Order.size(); ++i) sorted[i] = FItems[Order[i]];
  FItems.swap(sorted);
}
