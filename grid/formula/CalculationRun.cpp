#include "grid/formula/CalculationRun.h"

#include <unordered_set>

#include "grid/core/TabrixCell.h"

struct TCalculationRun::TState {
  std::unordered_set<TTabrixCell*> Evaluated;
  bool ClearMarks = false;
};

namespace {

thread_local TCalculationRun::TState* gRun = nullptr;

void Record(TTabrixCell* Cell) {
  if (gRun != nullptr) gRun->Evaluated.insert(Cell);
}

}  // namespace

TCalculationRun::TCalculationRun(TMarksAtEnd AtEnd) {
  if (gRun == nullptr) {
    FStarted = std::make_unique<TState>();
    gRun = FStarted.get();
  }
  if (AtEnd == maCleared) gRun->ClearMarks = true;
}

TCalculationRun::~TCalculationRun() {
  if (!FStarted) return;
  gRun = nullptr;
  if (!FStarted->ClearMarks) return;
  for (TTabrixCell* cell : FStarted->Evaluated) cell->WriteFCalculated(false);
}

void MarkCalculated(TTabrixCell* Cell) {
  Cell->WriteFCalculated(true);
  Record(Cell);
}

void MarkFailed(TTabrixCell* Cell) {
  Cell->WriteFError(true);
  Record(Cell);
}

bool WasEvaluatedInThisRun(TTabrixCell* Cell) { return gRun != nullptr && gRun->Evaluated.count(Cell) != 0; }
