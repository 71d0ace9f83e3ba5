// Setting cell values in bulk under DisableControls, beside copying the same values into a vector
// of Variants.
#include <benchmark/benchmark.h>

#include "bench/support/BenchGrid.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"

namespace {

void BM_SetCellValues(benchmark::State& State) {
  const int cells = static_cast<int>(State.range(0));
  const std::vector<Variant> values = BenchValues(cells);
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TTabrix> grid = MakeBenchGrid(cells / kBenchCols);
    State.ResumeTiming();
    grid->DisableControls();
    for (int i = 0; i < cells; ++i) grid->GetCells(1 + i % kBenchCols, 1 + i / kBenchCols)->SetValue(values[i]);
    grid->EnableControls();
    State.PauseTiming();
    grid.reset();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * cells);
}

void BM_VariantVectorBaseline(benchmark::State& State) {
  const int cells = static_cast<int>(State.range(0));
  const std::vector<Variant> values = BenchValues(cells);
  for (auto _ : State) {
    std::vector<Variant> target;
    for (int i = 0; i < cells; ++i) target.push_back(values[i]);
    benchmark::DoNotOptimize(target.data());
    State.PauseTiming();
    target = std::vector<Variant>();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * cells);
}

}  // namespace

KP_BENCH_SIZES(BM_SetCellValues);
KP_BENCH_SIZES(BM_VariantVectorBaseline);
