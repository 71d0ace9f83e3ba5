#pragma once
// The quick sort the grid sorts its rows with: the middle entry as pivot, scans from both ends.
// Every scan stops at the end of the range, so a comparison that answers inconsistently (an
// application's handler may) leaves some order but never reads outside the range. The smaller
// part is sorted by recursion and the larger by the loop, so the stack stays shallow.
#include <utility>
#include <vector>

template <class T, class TCompare>
void QuickSortCells(std::vector<T>& Items, int L, int R, TCompare Compare) {
  while (L < R) {
    int i = L;
    int j = R;
    const T pivot = Items[L + (R - L) / 2];
    do {
      while (i < R && Compare(Items[i], pivot) < 0) ++i;
      while (j > L && Compare(Items[j], pivot) > 0) --j;
      if (i <= j) {
        std::swap(Items[i], Items[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - L < R - i) {
      QuickSortCells(Items, L, j, Compare);
      L = i;
    } else {
      QuickSortCells(Items, i, R, Compare);
      R = j;
    }
  }
}
