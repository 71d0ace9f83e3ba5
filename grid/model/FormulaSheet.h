#pragma once
// A sheet as the formula engine sees it: the model's cells, and what only the control that owns
// them knows: the headings, the counts, the application's handler, the other sheets of its form,
// and what a new result shows. The grid implements it.
#include "platform/system/SysTypes.h"
#include "platform/system/Variant.h"

class TTabrixDualCollection;
class TTabrixStoredCell;

class TFormulaSheet {
 public:
  virtual TTabrixDualCollection* SheetCells() const = 0;
  // 1 while the first column and row are spreadsheet headings, so that A1 is the absolute cell
  // (1, 1); else 0.
  virtual int SheetHeadings() const = 0;
  // The absolute counts, hidden columns and rows among them.
  virtual int SheetColCount() const = 0;
  virtual int SheetRowCount() const = 0;
  // The cell an A1 name of this sheet names, made when missing; raises EInvalidGridOperation for a
  // name outside the sheet.
  virtual TTabrixStoredCell* SheetCellByName(const WideString& Name) = 0;
  // The sheet of the owner's form with that name; null when the form has no component of that
  // name, and Exception "Invalid class typecast" for one that is no sheet.
  virtual TFormulaSheet* OtherSheet(const AnsiString& Name) = 0;
  // The application's recalculation handler, which may give the cell's value itself (DoCalculate
  // false); what it raises goes on to the engine.
  virtual bool HasRecalculateCellHandler() const = 0;
  virtual void RecalculateCellHandler(const TTabrixStoredCell& Cell, bool& DoCalculate, Variant& Value) = 0;
  // A formula's value changed. While the sheet holds its results back, what the new value shows
  // waits for the hold's end.
  virtual void FormulaResultChanged(TTabrixStoredCell& Cell) = 0;
  // A pass over the sheet's formulas holds the display of its new results back, and shows them
  // at its end: a row whose values changed is then fitted once, not once for each of them. Holds
  // nest; the outermost one's end shows them.
  virtual void HoldResultDisplay() = 0;
  virtual void ShowHeldResults() = 0;
  // A recalculation of the sheet changed values.
  virtual void SheetRecalculated() = 0;
  // Recalculates the other sheets of the owner's form, whose formulas may read this one.
  virtual void RecalculateOtherSheets() = 0;

 protected:
  ~TFormulaSheet() = default;
};

// The sheet of the cell's store; null for a store whose owner has no formulas.
TFormulaSheet* SheetOf(const TTabrixStoredCell& Cell);
