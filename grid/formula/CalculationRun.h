#pragma once
// One run of formula evaluations: a grid's recalculation pass (with the passes of other grids
// and the on-demand evaluations it sets off) or the evaluation of one cell outside any pass.
// A cell's Calculated and Error marks describe its value only within the run that set them:
// read in a later run, whatever grid it belongs to, the cell is evaluated afresh. A grid's pass
// clears the marks of its own cells only, so a cell of another grid calculated on demand would
// otherwise keep an old value for the next pass that reads it.
#include <cstdint>
#include <memory>
#include <vector>

#include "grid/model/TabrixStoredCell.h"

class TFormulaSheet;

class TCalculationRun {
 public:
  // What becomes of the Calculated marks when the run ends: a pass leaves none behind, a
  // single evaluation leaves them as it set them.
  enum TMarksAtEnd { maLeftSet, maCleared };

  // Joins the run in progress, or starts one; a pass joining a run makes it clear its marks.
  explicit TCalculationRun(TMarksAtEnd AtEnd);
  ~TCalculationRun();
  TCalculationRun(const TCalculationRun&) = delete;
  TCalculationRun& operator=(const TCalculationRun&) = delete;

  struct TState;

 private:
  std::unique_ptr<TState> FStarted;  // null when this scope joined a run
};

// Marks the cell as evaluated in the run in progress: Calculated, or with its Error mark set.
void MarkCalculated(TTabrixStoredCell* Cell);
void MarkFailed(TTabrixStoredCell* Cell);
// Clears the cell's mark. One already clear is left alone: clearing it would check the cell's
// whole attribute record, for every formula cell of every pass.
void ClearCalculated(TTabrixStoredCell* Cell);
void ClearFailed(TTabrixStoredCell* Cell);
// Clears the Calculated marks of a grid's formula cells at the end of its pass. When every cell
// marked since the last such clearing belongs to that grid, the run's end passes over them.
void ClearPassMarks(const TFormulaSheet* Grid, const std::vector<TTabrixStoredCell*>& Cells);
// True when the cell's marks were set in the run in progress.
bool WasEvaluatedInThisRun(TTabrixStoredCell* Cell);
// Whether the run in progress has evaluated any cell that counts as evaluated in it.
bool AnyEvaluatedInThisRun();
// Values stored while the run went on may have made what it evaluated stale: from here on no cell
// counts as evaluated in it, and its end clears the marks of every cell of the grids it met.
void ForgetEvaluatedCells();

// Tells whether cells were freed since it was made. Event handlers called during a run (the
// recalculation events, row fitting) may reset or reload either grid, or delete its rows: whoever
// holds cells across such a call looks here before touching them again.
class TFreedCellsWatch {
 public:
  bool AnyFreed() const { return TTabrixStoredCell::GetFreedCount() != FCount; }

 private:
  uint64_t FCount = TTabrixStoredCell::GetFreedCount();
};
