/*
 * Turns rectangles and TTabrixRects lists into sets of (column, row) cells, so tests can compare
 * the areas covered however they are split into rectangles. AddAll fills a list, and EntriesOf
 * copies the entries out in order for checks that care about order.
 */
#pragma once
// Sets of cells (column, row) for checking rectangle lists and regions against a plain model.
#include <initializer_list>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "grid/core/TabrixRects.h"

using TCell = std::pair<int32_t, int32_t>;
using TCellSet = std::set<TCell>;

// Right and Bottom are excluded, so (1,2,3,3) adds (1,2) and (2,2), and an empty or inverted
// rectangle adds nothing.
inline void AddCells(TCellSet& Cells, const TRect& R) {
  for (int32_t Row = R.Top; Row < R.Bottom; ++Row)
    for (int32_t Col = R.Left; Col < R.Right; ++Col) Cells.insert({Col, Row});
}

inline TCellSet CellsOf(const TRect& R) {
  TCellSet Cells;
  AddCells(Cells, R);
  return Cells;
}

// Overlapping rectangles add their shared cells once, because the set drops duplicates.
inline TCellSet CellsOf(const TTabrixRects& Rects) {
  TCellSet Cells;
  for (int i = 0; i < Rects.Count(); ++i) AddCells(Cells, Rects.Get(i));
  return Cells;
}

inline void AddAll(TTabrixRects& Rects, std::initializer_list<TRect> Entries) {
  for (const TRect& R : Entries) Rects.Add(R);
}

inline std::vector<TRect> EntriesOf(const TTabrixRects& Rects) {
  std::vector<TRect> Entries;
  for (int i = 0; i < Rects.Count(); ++i) Entries.push_back(Rects.Get(i));
  return Entries;
}

// Readable failure messages.
inline void PrintTo(const TRect& R, std::ostream* Out) {
  *Out << "(" << R.Left << "," << R.Top << "," << R.Right << "," << R.Bottom << ")";
}
