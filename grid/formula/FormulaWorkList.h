#pragma once
// Evaluating a formula cell together with the formula cells it reads that have not been
// evaluated yet, without recursion: the formula is tried, every such cell it read is noted
// instead of being evaluated there and then, the noted cells are evaluated first (each the same
// way, depth first, from a list on the heap), and the formula is tried again. So a chain of
// references as long as the grid needs no deeper stack than a single formula.
#include <cstddef>
#include <unordered_set>
#include <vector>

class TFormulaSheet;
class TTabrixStoredCell;

// What the formula being tried needs: the formula cells it read before they were evaluated,
// and the cells the work list has evaluated for it since.
class TFormulaNeeds {
 public:
  // The needs of the formula being tried on this thread, null when no work list is trying one.
  static TFormulaNeeds* Current();

  // Notes a formula cell read before it was evaluated; the try's result is then dropped.
  void Need(TTabrixStoredCell* Cell) { FCells.push_back(Cell); }
  // A cell evaluated for this formula: its failure fails the formula with its own message, and
  // a cell whose evaluation was skipped counts with the value it has.
  // Asked of every cell a formula reads: most formulas have had nothing evaluated for them.
  bool WasEvaluatedFor(const TTabrixStoredCell* Cell) const {
    return !FEvaluated.empty() && FEvaluated.count(Cell) != 0;
  }

  // The work list's side. Before each try: nothing is needed yet.
  void Forget() {
    FCells.clear();
    FNext = 0;
  }
  bool Any() const { return !FCells.empty(); }
  // The next needed cell still to be evaluated, null when none is left. Every cell passed over
  // (evaluated meanwhile for another formula) or handed out counts as evaluated for this one.
  TTabrixStoredCell* Next();

 private:
  std::vector<TTabrixStoredCell*> FCells;
  size_t FNext = 0;
  std::unordered_set<const TTabrixStoredCell*> FEvaluated;
};

// Evaluates the cell on behalf of Origin and, first, every formula cell it needs; the grid of
// each cell may first decide through its recalculation handler. Answers whether the cell's
// value changed.
bool EvaluateWithNeeds(TFormulaSheet* Grid, TTabrixStoredCell* Cell, TTabrixStoredCell* Origin);
