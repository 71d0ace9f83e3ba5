#pragma once
// Where each cell of a document's table starts, counted in characters. A cell's slot is its
// length, and for the last cell of a row also the row's end mark; the slots are kept in a
// Fenwick tree, so that a changed cell and a position lookup each cost the logarithm of the cell
// count and filling a long table cell by cell stays linear.
#include <vector>

class TWordCellPositions {
 public:
  // Forgets every slot; Count slots of length 0 follow.
  void Reset(int Count);
  // Sets the slot of cell Index (row by row, from 0).
  void SetSlot(int Index, int Length);
  int Slot(int Index) const { return FSlots[Index]; }
  // Characters before cell Index; Index may be the cell count, which gives the sum of all slots.
  int Start(int Index) const;
  int Count() const { return static_cast<int>(FSlots.size()); }
  // The cell whose slot holds Position; -1 when Position lies before the table or after it.
  int CellAt(int Position) const;

 private:
  std::vector<int> FSlots;
  std::vector<int> FTree;  // Fenwick tree over FSlots, 1-based
};
