#pragma once
// Sorting the cells of the sort column by keys read out of each cell once. The grid's comparison
// of two cells is a total order whenever the column holds only empty cells and texts, or only
// empty cells and numbers of one comparable kind: then any sort of the same keys, equal keys kept
// in row order, gives the one order the grid's own quick sort gives, without touching a cell per
// comparison.
#include <optional>
#include <vector>

class TTabrixCell;

// The rows a sort-column cell moves: its own and those merged below it.
struct TSortedBlock {
  int Row;
  int AddRows;
};

// The block of each of Cells, in their order.
std::vector<TSortedBlock> BlocksOf(const std::vector<TTabrixCell*>& Cells);

// The blocks of Cells (given in row order) ascending (or descending) by their cells' keys, equal
// keys in row order either way; nothing when the column's values are not of one such kind.
std::optional<std::vector<TSortedBlock>> SortBlocksByKeys(const std::vector<TTabrixCell*>& Cells, bool Descending);
