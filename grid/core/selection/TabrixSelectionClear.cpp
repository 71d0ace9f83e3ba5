// Clearing the selected cells: values, formulas and ticks go, with the application asked first.
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/graphics/Picture.h"

bool TTabrixSelection::ClearCellContents(TTabrixCell* Cell) {
  Cell->WriteFError(false);
  const bool checkBox = Cell->GetCheckBox();
  const bool hadValue = !checkBox && Cell->GetValue().Type() != varEmpty;
  const bool nothingToClear =
      checkBox ? !Cell->GetCheckBoxChecked()
               : (!hadValue || Cell->GetButton()) && Cell->GetFormula().empty() && Cell->ReadFPicture() == nullptr;
  if (nothingToClear) return false;
  bool allow = true;
  if (FGrid->OnClearCell) {
    try {
      FGrid->OnClearCell(FGrid, Cell->GetStartCol(), Cell->GetStartRow(), allow);
    } catch (...) {
      allow = false;
    }
  }
  if (!allow) return false;
  if (checkBox) {
    Cell->SetCheckBoxChecked(false);
  } else {
    Cell->StoreValue(Unassigned);
    Cell->WriteFFormula(WideString());
    if (Cell->ReadFPicture() != nullptr) Cell->WriteFPicture(nullptr);
    // A row raised for this cell's content may come down again.
    const int row = Cell->GetStartRow();
    if (FGrid->HasRowHeightArray() && row >= 0 && FGrid->GetRowHeights(row) > FGrid->GetDefaultRowHeight()) {
      Cell->ResizeOrInvalidate();
    } else {
      Cell->Invalidate();
    }
  }
  if (FGrid->OnCellCleared) {
    try {
      FGrid->OnCellCleared(FGrid, Cell->GetStartCol(), Cell->GetStartRow());
    } catch (...) {
      // The application's failure does not stop the clearing of the other cells.
    }
  }
  return hadValue;
}

void TTabrixSelection::DoClear(bool IgnoreReadOnly) {
  bool removedValue = false;
  ForEachPosition([&](int32_t col, int32_t row) {
    if (TTabrixCell* cell = FGrid->ReadCell(col, row)) {
      if (IgnoreReadOnly || !cell->GetReadOnly()) removedValue |= ClearCellContents(cell);
      return;
    }
    // A ticked check box column shows ticks in cells that do not exist yet.
    const TTabrixColumn* column = FGrid->ReadColumn(col);
    if (column != nullptr && column->GetCheckBox() && column->GetCheckBoxChecked() &&
        (IgnoreReadOnly || !column->GetReadOnly())) {
      removedValue |= ClearCellContents(FGrid->GetCells(col, row));
    }
  });
  if (removedValue) FGrid->Recalculate(nullptr);
}

void TTabrixSelection::ClearOnDel() { DoClear(false); }

bool TTabrixSelection::Clear(bool IgnoreReadOnly) {
  if (FGrid->CheckEditorMode()) return false;
  DoClear(IgnoreReadOnly);
  FGrid->CheckAlwaysShowEditor();
  return false;
}
