// Setting one attribute on every selected cell, each through the cell's own setter.
#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"

// The member pointer is applied to the cell at every selected position, and GetCells creates
// missing cells. A merged cell therefore receives the call once for each position it covers, in
// ForEachPosition order.
template <class TSetter, class TValue>
void TTabrixSelection::SetAll(TSetter Setter, const TValue& Value) {
  ForEachPosition([&](int32_t col, int32_t row) { (FGrid->GetCells(col, row)->*Setter)(Value); });
}

// Each setter below only picks the cell's member function. TValue is deduced from the parameter
// type, so each attribute type gets its own instantiation.
void TTabrixSelection::SetColor(TColor Value) { SetAll(&TTabrixCell::SetColor, Value); }
void TTabrixSelection::SetSelectedColor(TColor Value) { SetAll(&TTabrixCell::SetSelectedColor, Value); }
void TTabrixSelection::SetSelectedFontColor(TColor Value) { SetAll(&TTabrixCell::SetSelectedFontColor, Value); }
// Every cell receives the same TFont pointer. What a cell does with it rests with
// TTabrixCell::SetFont.
void TTabrixSelection::SetFont(TFont* Value) { SetAll(&TTabrixCell::SetFont, Value); }
void TTabrixSelection::SetReadOnly(bool Value) { SetAll(&TTabrixCell::SetReadOnly, Value); }
void TTabrixSelection::SetWordWrap(bool Value) { SetAll(&TTabrixCell::SetWordWrap, Value); }
void TTabrixSelection::SetButton(bool Value) { SetAll(&TTabrixCell::SetButton, Value); }
void TTabrixSelection::SetCheckBox(bool Value) { SetAll(&TTabrixCell::SetCheckBox, Value); }
void TTabrixSelection::SetCheckBoxChecked(bool Value) { SetAll(&TTabrixCell::SetCheckBoxChecked, Value); }
void TTabrixSelection::SetEnabled(bool Value) { SetAll(&TTabrixCell::SetEnabled, Value); }
void TTabrixSelection::SetTextAlignment(TAlignment Value) { SetAll(&TTabrixCell::SetTextAlignment, Value); }
void TTabrixSelection::SetGraphicAlignment(TAlignment Value) { SetAll(&TTabrixCell::SetGraphicAlignment, Value); }
void TTabrixSelection::SetCheckBoxAlignment(TAlignment Value) { SetAll(&TTabrixCell::SetCheckBoxAlignment, Value); }
void TTabrixSelection::SetHorizontalAlignment(TTabrixHorizontalAlignment Value) {
  SetAll(&TTabrixCell::SetHorizontalAlignment, Value);
}
void TTabrixSelection::SetTextLayout(TTextLayout Value) { SetAll(&TTabrixCell::SetTextLayout, Value); }
void TTabrixSelection::SetGraphicLayout(TTextLayout Value) { SetAll(&TTabrixCell::SetGraphicLayout, Value); }
void TTabrixSelection::SetFormat(const WideString& Value) { SetAll(&TTabrixCell::SetFormat, Value); }
void TTabrixSelection::SetFormula(const WideString& Value) { SetAll(&TTabrixCell::SetFormula, Value); }
void TTabrixSelection::SetMaxLength(uint16_t Value) { SetAll(&TTabrixCell::SetMaxLength, Value); }
// SetValue calls the cell's setter directly instead of going through SetAll, with the same
// per-position order and cell creation.
void TTabrixSelection::SetValue(const Variant& Value) {
  ForEachPosition([&](int32_t col, int32_t row) { FGrid->GetCells(col, row)->SetValue(Value); });
}
