// A cell's value, formula and own format.
#include <cmath>
#include <utility>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixValues.h"
#include "grid/model/ValueConversion.h"
#include "platform/system/VariantOps.h"

namespace {

// Text converts to empty text only when it is empty itself.
bool IsEmptyText(const Variant& Value) { return VarIsStr(Value) && Value.TextLength() == 0; }

// The kind of a value as assignments compare it: its type code, with an empty string counted as
// empty (new values only) and NaN in a class of its own so that two NaN never count as equal.
int ValueClass(const Variant& Value, bool NewValue) {
  if (NewValue && IsEmptyText(Value)) return varEmpty;
  if (Value.Type() == varDouble && std::isnan(Value.RawDouble())) return -1;
  return Value.Type();
}

WideString TrimControls(const WideString& Text) {
  size_t first = 0;
  size_t last = Text.size();
  while (first < last && Text[first] <= u' ') ++first;
  while (last > first && Text[last - 1] <= u' ') --last;
  return Text.substr(first, last - first);
}

}  // namespace

void TTabrixCell::SetValue(const Variant& Value) { AssignValue(Value); }

void TTabrixCell::SetValue(Variant&& Value) { AssignValue(std::move(Value)); }

template <class TValue>
void TTabrixCell::AssignValue(TValue&& Value) {
  TTabrix* grid = GetGrid();
  if (grid->IsLoading()) {
    FValue = std::forward<TValue>(Value);
    return;
  }
  const int newClass = ValueClass(Value, true);
  const int oldClass = ValueClass(FValue, false);
  const bool same = newClass == oldClass && (newClass == varEmpty || (!VarIsArray(Value) && FValue == Value));
  // The same value again only matters when it replaces a formula.
  if (same && ReadFFormula().empty()) return;
  if (newClass == varEmpty) {
    FValue = Unassigned;
  } else {
    FValue = std::forward<TValue>(Value);
  }
  // The value replaces the formula, and with it the mark of the formula's last failure, which
  // would otherwise fail every formula that refers to this cell.
  WriteFError(false);
  if (FRecord != 0) WriteFFormula(WideString());
  if (grid->GetUpdateCount() == 0) {
    if (grid->GetEditorMode() && grid->IsCurrentCell(this)) {
      grid->ShowInOpenEditor(*this);
    } else {
      ResizeOrInvalidate();
    }
  }
  grid->CellValueSet(this);
  grid->Recalculate(nullptr);
}

void TTabrixCell::SetFormula(const WideString& Value) {
  TTabrix* grid = GetGrid();
  if (grid->IsLoading()) {
    WriteFFormula(Value);
    return;
  }
  const WideString formula = Value.empty() ? Value : UpperCaseOutsideQuotes(TrimControls(Value));
  if (formula == ReadFFormula()) return;
  // A failure of the formula being replaced no longer holds.
  WriteFError(false);
  WriteFFormula(formula);
  grid->CellFormulaSet(this);
  if (grid->GetSpreadsheetEnabled() && !formula.empty()) {
    grid->AnalyzeExpression(this, nullptr);
  } else {
    // Without spreadsheet mode the formula waits, stored, until the mode is switched on.
    FValue = Unassigned;
    ResizeOrInvalidate();
  }
  if (grid->GetSpreadsheetEnabled()) grid->Recalculate(nullptr);
}

void TTabrixCell::SetFormat(const WideString& Value) {
  if (Value == GetFormat()) return;
  WriteFFormat(Value);
  if (!GetGrid()->IsLoading()) ResizeOrInvalidate();
}

Variant TTabrixCell::ValueFromText(const WideString& Text, int PreferredType, bool ApostropheAllowed) const {
  Variant value;
  if (GetFormat() == u"@") {
    if (!Text.empty()) value = Text;
  } else {
    TextToVariant(value, Text, PreferredType, ApostropheAllowed);
  }
  return value;
}

bool TTabrixCell::Recalculate() { return GetGrid()->AnalyzeExpression(this, nullptr); }
