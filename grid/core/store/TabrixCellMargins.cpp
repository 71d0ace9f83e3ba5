/*
 * Copies and changes the four text margins of a grid's cells. Every setter goes through Change,
 * which ignores an equal value, only stores during loading, and otherwise holds drawing for a
 * refit.
 */
#include "grid/core/store/TabrixCellMargins.h"

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"

// Copying goes through the setters, so each changed margin repaints and refits as a direct change
// would.
void TTabrixCellMargins::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TTabrixCellMargins*>(Source)) {
    SetLeft(other->FLeft);
    SetTop(other->FTop);
    SetRight(other->FRight);
    SetBottom(other->FBottom);
    return;
  }
  TPersistent::Assign(Source);
}

void TTabrixCellMargins::SetLeft(uint8_t Value) { Change(FLeft, Value, false); }
void TTabrixCellMargins::SetTop(uint8_t Value) { Change(FTop, Value, true); }
void TTabrixCellMargins::SetRight(uint8_t Value) { Change(FRight, Value, false); }
void TTabrixCellMargins::SetBottom(uint8_t Value) { Change(FBottom, Value, true); }

void TTabrixCellMargins::Change(uint8_t& Field, uint8_t Value, bool AffectsRowHeight) {
  if (Field == Value) return;
  Field = Value;
  if (FGrid->IsLoading()) return;
  const TDrawingHold hold(*FGrid, TDrawingHold::rsRefit);
  if (AffectsRowHeight) {
    // Worked example: grid line width 1, top 2, bottom 3 and an "A" 13 pixels high give a default
    // row height of 19.
    FGrid->SetDefaultRowHeight(
        static_cast<uint16_t>(FGrid->GetGridLineWidth() + FTop + FBottom + FGrid->TextHeightOfA()));
  }
}
