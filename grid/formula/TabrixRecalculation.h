#pragma once
class TFormulaSheet;

// Evaluates every formula cell of the grid in one pass, then, unless Asking (another grid) set it
// off, has the other grids on its form recalculate; true when any value of this grid changed.
bool RecalculateGrid(TFormulaSheet& Grid, TFormulaSheet* Asking);
