#pragma once
// What the grid asks of the formula engine: evaluating formulas, and keeping their references
// right while the grid changes shape. The engine (grid/formula) is built on the sheet model alone
// and reads a grid as a formula sheet (FormulaSheet.h); the grid is built on the model too and
// reaches the engine only through these services, which the engine implements and each program
// installs as it starts (grid/formula/FormulaEngine.h).
#include <functional>

#include "platform/system/SysTypes.h"

class TFormulaSheet;
class TTabrixStoredCell;

class TFormulaServices {
 public:
  TFormulaServices() = default;
  virtual ~TFormulaServices() = default;
  TFormulaServices(const TFormulaServices&) = delete;
  TFormulaServices& operator=(const TFormulaServices&) = delete;

  // Evaluates the cell's formula on behalf of Origin (the cell whose evaluation asked for it, which
  // a cycle leads back to); true when the value changed.
  virtual bool Evaluate(TFormulaSheet& Grid, TTabrixStoredCell* Cell, TTabrixStoredCell* Origin) = 0;
  // Evaluates every formula cell of the grid, and then, unless Asking (the grid whose pass set
  // this one off) is given, those of the other grids on its form; true when any value of this
  // grid changed.
  virtual bool Recalculate(TFormulaSheet& Grid, TFormulaSheet* Asking) = 0;
  // The formula with its A1 references moved: a column part at or after FirstCol by ColDelta, a
  // row part at or after FirstRow by RowDelta (A1 numbers); with KeepAbsolute, "$" parts stay.
  virtual WideString ShiftReferences(const WideString& Formula, int ColDelta, int RowDelta, int FirstRow, int FirstCol,
                                     bool KeepAbsolute) = 0;
  // Runs Move, which moves rows or columns of the grid's stores, so that every formula of the grid
  // still names the cells it named before.
  virtual void KeepReferencesAcrossMove(TFormulaSheet& Grid, const std::function<void()>& Move) = 0;
};

// The services installed. Until an engine is installed, a grid that holds formulas and is asked to
// evaluate them or move their references raises EInvalidOperation: a program that forgot the
// engine would otherwise keep formulas as text and leave references pointing at the old cells.
TFormulaServices& FormulaServices();
// Null takes the services away again. The services must outlive every grid.
void InstallFormulaServices(TFormulaServices* Services);
