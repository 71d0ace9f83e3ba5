#include "grid/formula/ScannedFormula.h"

#include <algorithm>
#include <array>

#include "grid/model/TabrixStoredCell.h"
#include "platform/system/FormatSettings.h"

namespace {

// The scans made last, the latest first. A pass meets the formulas of a column one after the
// other, and a row of formulas of a few shapes needs as many scans at hand.
constexpr size_t kRecentScans = 4;
using TRecentScans = std::array<std::shared_ptr<const TScannedFormula>, kRecentScans>;

// A recent scan that Formula shares, with the distance its references lie from the scan's.
TFormulaScan SharedScan(TRecentScans& Recent, const WideString& Formula) {
  for (auto scan = Recent.begin(); scan != Recent.end() && *scan; ++scan) {
    TFormulaScan shared;
    if (!(*scan)->FitsLocale() || !(*scan)->ReadsShifted(Formula, shared.ColShift, shared.RowShift)) continue;
    std::rotate(Recent.begin(), scan, scan + 1);
    shared.Scanned = Recent.front();
    return shared;
  }
  return {};
}

}  // namespace

bool TScannedFormula::FitsLocale() const {
  return FDecimalSeparator == FormatSettings.DecimalSeparator && FListSeparator == FormatSettings.ListSeparator;
}

TFormulaScan ScannedFormulaOf(TTabrixStoredCell* Cell) {
  // A scan is kept only beside a formula: writing the formula drops it.
  const TFormulaScan& kept = Cell->ReadFScannedFormula();
  if (kept.Scanned && kept.Scanned->FitsLocale()) return kept;
  const WideString& formula = Cell->ReadFFormula();
  if (formula.empty()) return {};
  thread_local TRecentScans recent;
  TFormulaScan scan = SharedScan(recent, formula);
  if (!scan.Scanned) {
    scan.Scanned = TScannedFormula::Scan(formula);
    std::rotate(recent.begin(), recent.end() - 1, recent.end());
    recent.front() = scan.Scanned;
  }
  Cell->WriteFScannedFormula(scan);
  return scan;
}
