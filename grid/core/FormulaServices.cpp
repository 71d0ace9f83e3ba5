#include "grid/core/FormulaServices.h"

namespace {

// A grid without a formula engine: its formulas stay text.
class TNoFormulas final : public TFormulaServices {
 public:
  bool Evaluate(TTabrix&, TTabrixCell*, TTabrixCell*) override { return false; }
  bool Recalculate(TTabrix&, TTabrix*) override { return false; }
  WideString ShiftReferences(const WideString& Formula, int, int, int, int, bool) override { return Formula; }
  void KeepReferencesAcrossMove(TTabrix&, const std::function<void()>& Move) override { Move(); }
};

// Set while static objects are made, before any grid exists; a plain pointer, so that it holds
// its value whichever library's static objects are made first.
TFormulaServices* gInstalled = nullptr;

}  // namespace

TFormulaServices& FormulaServices() {
  if (gInstalled != nullptr) return *gInstalled;
  static TNoFormulas none;
  return none;
}

void InstallFormulaServices(TFormulaServices& Services) { gInstalled = &Services; }
