// Putting the cell store in order again after its keys changed. Keys are unique, so any stable
// sort gives the same list; counting sorts on the two keys read each item once and compare
// nothing, which matters for a store of a million cells.
#include <algorithm>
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

}  // namespace

void TTabrixDualCollection::Sort() {
  std::vector<TItemKeys> keys;
  keys.reserve(FItems.size());
  for (int i = 0; i < GetCount(); ++i) keys.push_back({DualAt(i)->GetID(), DualAt(i)->GetID2()});
  SortByKeys(keys);
}

void TTabrixDualCollection::PermuteID2(const std::vector<int>& NewID2, int From) {
  std::vector<TItemKeys> keys;
  keys.reserve(FItems.size());
  FHighestID2 = -1;
  for (int i = 0; i < GetCount(); ++i) {
    TTabrixDualCollectionItem* item = DualAt(i);
    const int row = item->GetID2();
    if (row >= From && row < static_cast<int>(NewID2.size())) item->SetID2(NewID2[row]);
    keys.push_back({item->GetID(), item->GetID2()});
    FHighestID2 = std::max(FHighestID2, item->GetID2());
  }
  if (!FSortByID2 && SortColumnsByRow(keys)) return;
  SortByKeys(keys);
}

bool TTabrixDualCollection::SortColumnsByRow(const std::vector<TItemKeys>& Keys) {
  // A table of rows as long as the highest row pays only while rows do not spread far beyond
  // the number of items.
  const int count = static_cast<int>(Keys.size());
  if (FHighestID2 >= 4LL * count + kRowTableSlack) return false;
  std::vector<int> order;
  order.reserve(Keys.size());
  std::vector<int> atRow(static_cast<size_t>(FHighestID2) + 1, -1);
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
    const size_t first = order.size();
    // A column whose rows lie close together is put in order through a table of its rows, one
    // with a few cells far apart by comparing.
    if (static_cast<long long>(highest) - lowest < 4LL * (end - start)) {
      for (int i = start; i < end; ++i) {
        // The same key twice (a damaged store): the general sort keeps both in their order.
        if (atRow[Keys[i].ID2] >= 0) return false;
        atRow[Keys[i].ID2] = i;
      }
      for (int row = lowest; row <= highest; ++row) {
        if (atRow[row] >= 0) order.push_back(std::exchange(atRow[row], -1));
      }
    } else {
      for (int i = start; i < end; ++i) order.push_back(i);
      std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(first), order.end(),
                       [&Keys](int A, int B) { return Keys[A].ID2 < Keys[B].ID2; });
    }
    start = end;
  }
  Reorder(order);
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
