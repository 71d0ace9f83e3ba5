#pragma once
// Switches the grid's formula evaluation off for the length of a change that writes many cells,
// also when the change raises: switching it back on recalculates the grid once.
#include <exception>

#include "grid/core/Tabrix.h"
#include "platform/system/ScopeGuards.h"

class TFormulaPause {
 public:
  explicit TFormulaPause(TTabrix& Grid) : FGrid(Grid), FWasEnabled(Grid.GetSpreadsheetEnabled()) {
    Grid.SetSpreadsheetEnabled(false);
  }
  ~TFormulaPause() noexcept(false) {
    EndGuard(FUncaught, [this] { FGrid.SetSpreadsheetEnabled(FWasEnabled); });
  }
  TFormulaPause(const TFormulaPause&) = delete;
  TFormulaPause& operator=(const TFormulaPause&) = delete;

 private:
  TTabrix& FGrid;
  bool FWasEnabled;
  int FUncaught = std::uncaught_exceptions();
};
