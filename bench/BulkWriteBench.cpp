// Setting cell values in bulk under DisableControls, beside copying the same values into a vector
// of Variants; and the same values set in no order, beside setting them in order in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "bench/support/BenchGrid.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"

namespace {

// The least time each size of the shuffled write runs, in seconds: several iterations at 1,000,000 cells.
constexpr double kShuffledSeconds = 4;

// Sets Values[k] into the cell Cells[k] (counted row by row) under DisableControls.
void SetInOrder(TTabrix& Grid, const std::vector<int>& Cells, const std::vector<Variant>& Values) {
  Grid.DisableControls();
  for (size_t k = 0; k < Cells.size(); ++k) {
    Grid.GetCells(1 + Cells[k] % kBenchCols, 1 + Cells[k] / kBenchCols)->SetValue(Values[k]);
  }
  Grid.EnableControls();
}

std::vector<int> RowByRow(int Cells) {
  std::vector<int> order(static_cast<size_t>(Cells));
  std::iota(order.begin(), order.end(), 0);
  return order;
}

void BM_SetCellValues(benchmark::State& State) {
  const int cells = static_cast<int>(State.range(0));
  const std::vector<Variant> values = BenchValues(cells);
  const std::vector<int> order = RowByRow(cells);
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TTabrix> grid = MakeBenchGrid(cells / kBenchCols);
    State.ResumeTiming();
    SetInOrder(*grid, order, values);
    State.PauseTiming();
    grid.reset();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * cells);
}

// The values set in an order that jumps about the grid, read in that order as a loader reads
// them; "beside_in_order" is the time over that of setting them row by row, on a grid of its own
// in the same iteration. Every size runs a few iterations, so that both orders go first.
void BM_SetCellValuesShuffled(benchmark::State& State) {
  const int cells = static_cast<int>(State.range(0));
  const std::vector<Variant> values = BenchValues(cells);
  const std::vector<int> inOrder = RowByRow(cells);
  std::vector<int> shuffled = inOrder;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(2026));
  std::vector<Variant> shuffledValues;
  shuffledValues.reserve(values.size());
  for (int cell : shuffled) shuffledValues.push_back(values[cell]);
  double shuffledSeconds = 0;
  double inOrderSeconds = 0;
  int round = 0;
  for (auto _ : State) {
    State.PauseTiming();
    // Each write fills a grid of its own, made after the other's grid is freed, and which of the
    // two goes first alternates, so that neither gains from the memory the other leaves warm.
    const bool shuffledFirst = round++ % 2 == 0;
    for (const bool shuffledNow : {shuffledFirst, !shuffledFirst}) {
      std::unique_ptr<TTabrix> grid = MakeBenchGrid(cells / kBenchCols);
      if (shuffledNow) State.ResumeTiming();
      const double seconds = SecondsOf([&] {
        if (shuffledNow) {
          SetInOrder(*grid, shuffled, shuffledValues);
        } else {
          SetInOrder(*grid, inOrder, values);
        }
      });
      if (shuffledNow) State.PauseTiming();
      (shuffledNow ? shuffledSeconds : inOrderSeconds) += seconds;
      grid.reset();
    }
    State.ResumeTiming();
  }
  State.counters["beside_in_order"] = shuffledSeconds / inOrderSeconds;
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
KP_BENCH_SIZES(BM_SetCellValuesShuffled)->MinTime(kShuffledSeconds);
KP_BENCH_SIZES(BM_VariantVectorBaseline);
