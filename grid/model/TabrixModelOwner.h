#pragma once
// What the sheet model tells and asks the control that owns it. The control changes the model
// through its faces, which show what each change means; the model itself tells only that a
// cell's border changed in a way that shows and that a store changed at design time, and asks
// which grid-line colour a border without a colour of its own shows, and the sheet the formula
// engine evaluates. The grid implements it; a store without an owner tells nothing and answers
// the default colour.
#include "platform/graphics/Colors.h"

class TFormulaSheet;
class TTabrixCellInnerBorder;
class TTabrixStoredCell;

// A side of a cell's area.
enum class TCellSide { Left, Top, Right, Bottom };

class TTabrixModelOwner {
 public:
  // ---- the model's cells
  // Trailing for a change at the right or bottom (or of all sides), WidthChanged for a width.
  virtual void CellBorderChanged(TTabrixStoredCell& Cell, const TTabrixCellInnerBorder& Border, bool Trailing,
                                 bool WidthChanged) = 0;
  // The grid-line colour along a side of the cell's area.
  virtual TColor CellGridLineColor(const TTabrixStoredCell& Cell, TCellSide Side) const = 0;
  virtual void StoreChangedWhileDesigning() = 0;

  // The sheet whose formulas the engine evaluates; null for an owner without formulas.
  virtual TFormulaSheet* GetFormulaSheet() = 0;

 protected:
  ~TTabrixModelOwner() = default;
};
