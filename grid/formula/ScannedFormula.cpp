#include "grid/formula/ScannedFormula.h"

#include "grid/model/TabrixStoredCell.h"
#include "platform/system/FormatSettings.h"

bool TScannedFormula::FitsLocale() const {
  return FDecimalSeparator == FormatSettings.DecimalSeparator && FListSeparator == FormatSettings.ListSeparator;
}

std::shared_ptr<const TScannedFormula> ScannedFormulaOf(TTabrixStoredCell* Cell) {
  if (Cell->ReadFFormula().empty()) return nullptr;
  const std::shared_ptr<const TScannedFormula>& kept = Cell->ReadFScannedFormula();
  if (kept && kept->FitsLocale()) return kept;
  std::shared_ptr<const TScannedFormula> scanned = TScannedFormula::Scan(Cell->ReadFFormula());
  Cell->WriteFScannedFormula(scanned);
  return scanned;
}
