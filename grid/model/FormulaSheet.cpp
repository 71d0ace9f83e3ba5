/*
 * Finds a cell's formula sheet through its collection's model owner; null when there is no owner.
 */
#include "grid/model/FormulaSheet.h"

#include "grid/model/TabrixModelOwner.h"
#include "grid/model/TabrixStoredCell.h"

TFormulaSheet* SheetOf(const TTabrixStoredCell& Cell) {
  TTabrixModelOwner* owner = Cell.GetTabrixCollection()->GetModelOwner();
  return owner != nullptr ? owner->GetFormulaSheet() : nullptr;
}
