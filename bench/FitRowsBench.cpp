// Fitting every row of a filled grid whose first column holds a note that wraps, as a user's notes
// make rows taller: every cell's text is wrapped to its column and measured. Beside it, the same
// rows fitted with no word wrap, where each cell is one line and only its height is asked.
// Instruction counts of this benchmark compare a change with an older commit: build both and run
// `valgrind --tool=callgrind --toggle-collect='TTabrix::AutoSizeRows()'` on the smallest size.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BenchGrid.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"

namespace {

constexpr int kFittedRowHeight = 40;

void FitEveryRow(benchmark::State& State, bool WordWrap) {
  const int rows = static_cast<int>(State.range(0));
  auto grid = MakeFilledGrid(rows * kBenchCols);
  for (int row = 1; row <= rows; ++row) {
    grid->GetCells(1, row)->SetValue(Variant(AnsiString("a note that wraps over lines ") + std::to_string(row)));
  }
  if (!WordWrap) grid->SetWordWrap(false);
  grid->SetDefaultRowHeight(kFittedRowHeight);
  for (auto _ : State) grid->AutoSizeRows();
  State.SetItemsProcessed(State.iterations() * rows);
}

void BM_FitEveryRow(benchmark::State& State) { FitEveryRow(State, true); }
void BM_FitEveryRowUnwrappedBaseline(benchmark::State& State) { FitEveryRow(State, false); }

}  // namespace

BENCHMARK(BM_FitEveryRow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitEveryRowUnwrappedBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
