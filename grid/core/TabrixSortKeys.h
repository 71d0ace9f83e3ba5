#pragma once
// Sorting the cells of the sort column by keys taken out of them once. The grid's comparison of
// two cells is a total order whenever the column holds only empty cells and texts, or only empty
// cells and numbers of one comparable kind: then any sort of the same keys, equal keys kept in
// row order, gives the one order the grid's own quick sort gives, without touching a cell per
// comparison.
#include <vector>

class TTabrixCell;

// Sorts Cells ascending (or descending, equal keys in row order either way) and answers true, or
// answers false and leaves Cells as they are when the column's values are not of one such kind.
bool SortCellsByKeys(std::vector<TTabrixCell*>& Cells, bool Descending);
