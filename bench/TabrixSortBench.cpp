// Sorting 100,000 rows of 10 columns on a text column and on a number column. Before each timed
// sort the rows are shuffled by sorting on a column of random whole numbers (not timed).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;
constexpr int kTextColumn = 1;
constexpr int kNumberColumn = 2;
constexpr int kShuffleColumn = 3;

AnsiString RandomName(std::mt19937& Random) {
  std::uniform_int_distribution<int> length(4, 12);
  std::uniform_int_distribution<int> letter(0, 25);
  AnsiString name(1, static_cast<char>('A' + letter(Random)));
  for (int i = length(Random); i > 0; --i) name += static_cast<char>('a' + letter(Random));
  return name;
}

std::unique_ptr<TTabrix> MakeGrid() {
  auto grid = std::make_unique<TTabrix>(nullptr);
  grid->SetColCount(kCols);
  grid->SetRowCount(kRows + 1);
  std::mt19937 random(2026);
  std::uniform_real_distribution<double> seconds(900.0, 7200.0);
  std::uniform_int_distribution<int> whole(0, 1 << 30);
  grid->DisableControls();
  for (int row = 1; row <= kRows; ++row) {
    grid->GetCells(0, row)->SetValue(Variant(row));
    grid->GetCells(kTextColumn, row)->SetValue(Variant(RandomName(random)));
    grid->GetCells(kNumberColumn, row)->SetValue(Variant(seconds(random)));
    grid->GetCells(kShuffleColumn, row)->SetValue(Variant(whole(random)));
    for (int col = kShuffleColumn + 1; col < kCols; ++col) {
      grid->GetCells(col, row)->SetValue(col % 2 == 0 ? Variant(whole(random)) : Variant(RandomName(random)));
    }
  }
  grid->EnableControls();
  return grid;
}

void SortOn(benchmark::State& State, int Column) {
  static std::unique_ptr<TTabrix> grid = MakeGrid();
  for (auto _ : State) {
    State.PauseTiming();
    grid->SetSortColumn(kShuffleColumn);
    grid->Sort();
    grid->SetSortColumn(Column);
    State.ResumeTiming();
    benchmark::DoNotOptimize(grid->Sort());
  }
}

void BM_SortTextColumn(benchmark::State& State) { SortOn(State, kTextColumn); }
void BM_SortNumberColumn(benchmark::State& State) { SortOn(State, kNumberColumn); }

BENCHMARK(BM_SortTextColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNumberColumn)->Unit(benchmark::kMillisecond);

}  // namespace
