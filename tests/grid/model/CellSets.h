/*
 * Expands rectangles into explicit sets of (column, row) cells, so tests can compare rectangle
 * lists by the cells they cover rather than by how they are split. It also fills a TTabrixRects
 * from a literal list and reads its entries back in stored order.
 */
#pragma once
// Sets of cells (column, row) for checking rectangle lists and regions against a plain model.
#include <initializer_list>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "grid/model/TabrixRects.h"

using TCell = std::pair<int32_t, int32_t>;
using TCellSet = std::set<TCell>;

// Rectangles are half-open: (1,2,3,4) adds columns 1–2 of rows 2–3, four cells. An empty or
// inverted rectangle adds none, and overlapping cells count once.
inline void AddCells(TCellSet& Cells, const TRect& R) {
  for (int32_t row = R.Top; row < R.Bottom; ++row)
    for (int32_t col = R.Left; col < R.Right; ++col) Cells.insert({col, row});
}

inline TCellSet CellsOf(const TRect& R) {
  TCellSet cells;
  AddCells(cells, R);
  return cells;
}

inline TCellSet CellsOf(const TTabrixRects& Rects) {
  TCellSet cells;
  for (int i = 0; i < Rects.Count(); ++i) AddCells(cells, Rects.Get(i));
  return cells;
}

inline void AddAll(TTabrixRects& Rects, std::initializer_list<TRect> Entries) {
  for (const TRect& r : Entries) Rects.Add(r);
}

inline std::vector<TRect> EntriesOf(const TTabrixRects& Rects) {
  std::vector<TRect> entries;
  for (int i = 0; i < Rects.Count(); ++i) entries.push_back(Rects.Get(i));
  return entries;
}

// Readable failure messages.
inline void PrintTo(const TRect& R, std::ostream* Out) {
  *Out << "(" << R.Left << "," << R.Top << "," << R.Right << "," << R.Bottom << ")";
}
