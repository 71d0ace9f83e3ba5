#pragma once
// Passes over many formula cells. The cells and their attribute records lie far apart in memory,
// in an order of their own, and a pass that touches each one waits for memory at every cell. So
// the pass asks the processor for a cell some places ahead, and for its record once the cell
// itself has arrived, and finds both at hand when it gets there.
#include <cstddef>
#include <type_traits>
#include <vector>

#include "grid/model/TabrixStoredCell.h"

// How many cells ahead a record is asked for; the cell itself is asked for twice as far ahead.
constexpr size_t kCellsFetchedAhead = 8;

// Asks for the fields of the record a pass reads: the formula and its scan, and the marks.
inline void FetchRecord(const TTabrixStoredCell* Cell) {
  const TTabrixCellProperties* record = Cell->GetProperties();
  if (record == nullptr) return;
  __builtin_prefetch(&record->Formula);
  __builtin_prefetch(&record->ScannedFormula);
  __builtin_prefetch(&record->Calculated);
}

// Visit(i) for every i of Cells from First on, in turn. A Visit that answers false ends the pass:
// the cells after it may be gone.
template <typename TVisit>
void VisitCellsFetchingAhead(const std::vector<TTabrixStoredCell*>& Cells, TVisit Visit, size_t First = 0) {
  const size_t count = Cells.size();
  for (size_t i = First; i < count; ++i) {
    if (i + 2 * kCellsFetchedAhead < count) __builtin_prefetch(Cells[i + 2 * kCellsFetchedAhead]);
    if (i + kCellsFetchedAhead < count) FetchRecord(Cells[i + kCellsFetchedAhead]);
    if constexpr (std::is_void_v<decltype(Visit(i))>) {
      Visit(i);
    } else if (!Visit(i)) {
      return;
    }
  }
}
