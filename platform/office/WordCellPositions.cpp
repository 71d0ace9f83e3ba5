/*
 * Keeps cell lengths in a 1-based Fenwick tree, so prefix sums and position lookups cost
 * logarithmic time.
 */
#include "platform/office/WordCellPositions.h"

void TWordCellPositions::Reset(int Count) {
  FSlots.assign(Count, 0);
  FTree.assign(Count + 1, 0);
}

void TWordCellPositions::SetSlot(int Index, int Length) {
  // Only the change in length is pushed up the tree, which keeps the tree in step with FSlots.
  const int delta = Length - FSlots[Index];
  FSlots[Index] = Length;
  for (int i = Index + 1; i < static_cast<int>(FTree.size()); i += i & -i) FTree[i] += delta;
}

int TWordCellPositions::Start(int Index) const {
  int sum = 0;
  for (int i = Index; i > 0; i -= i & -i) sum += FTree[i];
  return sum;
}

int TWordCellPositions::CellAt(int Position) const {
  if (Position < 0) return -1;
  // Walks down the tree to the last cell whose start is at or before Position.
  int index = 0;
  int before = 0;
  int step = 1;
  while (step * 2 < static_cast<int>(FTree.size())) step *= 2;
  for (; step > 0; step /= 2) {
    const int next = index + step;
    // Example: slots 3, 2, 4 give starts 0, 3 and 5. Position 4 rejects tree[2]=5, then takes
    // tree[1]=3, ending at index 1, which is cell 1.
    if (next < static_cast<int>(FTree.size()) && before + FTree[next] <= Position) {
      index = next;
      before += FTree[next];
    }
  }
  // An index equal to Count means Position is at or past the sum of all slots, as Position 9 is
  // for the slots above.
  return index < Count() ? index : -1;
}
