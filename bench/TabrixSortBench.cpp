// Sorting rows of 10 columns on a text column and on a number column, beside std::stable_sort of
// the same keys in the same order. Before each timed sort the rows are shuffled by sorting on a
// column of random whole numbers (not timed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "bench/support/BenchGrid.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"

namespace {

// Column 0 holds each row's number. Columns 1 to 3 hold the two sort keys and the shuffle key, and
// the rest are filler, so that every row is 10 columns wide.
constexpr int kCols = 10;
constexpr int kTextColumn = 1;
constexpr int kNumberColumn = 2;
constexpr int kShuffleColumn = 3;

// A capital letter and then 4 to 12 lower-case letters, so 5 to 13 characters in all.
AnsiString RandomName(std::mt19937& Random) {
  std::uniform_int_distribution<int> length(4, 12);
  std::uniform_int_distribution<int> letter(0, 25);
  AnsiString name(1, static_cast<char>('A' + letter(Random)));
  for (int i = length(Random); i > 0; --i) name += static_cast<char>('a' + letter(Random));
  return name;
}

// Rows data rows sit below header row 0. The fixed seed gives the same grid on every run, and its
// times are doubles from 900 to 7200 seconds.
std::unique_ptr<TTabrix> MakeGrid(int Rows) {
  auto grid = std::make_unique<TTabrix>(nullptr);
  grid->SetColCount(kCols);
  grid->SetRowCount(Rows + 1);
  std::mt19937 random(2026);
  std::uniform_real_distribution<double> seconds(900.0, 7200.0);
  std::uniform_int_distribution<int> whole(0, 1 << 30);
  grid->DisableControls();
  for (int row = 1; row <= Rows; ++row) {
    grid->GetCells(0, row)->SetValue(Variant(row));
    grid->GetCells(kTextColumn, row)->SetValue(Variant(RandomName(random)));
    grid->GetCells(kNumberColumn, row)->SetValue(Variant(seconds(random)));
    grid->GetCells(kShuffleColumn, row)->SetValue(Variant(whole(random)));
    // Columns 4 to 9 alternate: even columns get whole numbers and odd columns get names.
    for (int col = kShuffleColumn + 1; col < kCols; ++col) {
      grid->GetCells(col, row)->SetValue(col % 2 == 0 ? Variant(whole(random)) : Variant(RandomName(random)));
    }
  }
  grid->EnableControls();
  return grid;
}

// One grid per size, shared by the grid sorts and the baselines.
TTabrix& SortGrid(int Rows) { return KeptGrid("sorted", Rows, MakeGrid); }

// Sorting on the column of random whole numbers leaves the rows in an order that has nothing to do
// with the text and number keys.
void Shuffle(TTabrix& Grid) {
  Grid.SetSortColumn(kShuffleColumn);
  Grid.Sort();
}

// Each iteration shuffles without timing and then times one sort. Without the shuffle, every run
// after the first would sort rows that are already in order.
void SortOn(benchmark::State& State, int Column) {
  TTabrix& grid = SortGrid(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    State.PauseTiming();
    Shuffle(grid);
    grid.SetSortColumn(Column);
    State.ResumeTiming();
    // Keeps the result of Sort, so the call cannot be dropped.
    benchmark::DoNotOptimize(grid.Sort());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

// The keys of a column in the shuffled order the grid sorts them from.
template <class Key, class Read>
std::vector<Key> ShuffledKeys(TTabrix& Grid, int Column, Read ReadKey) {
  // Shuffles first, so the keys are read in the same order that SortOn gives the grid's sort.
  Shuffle(Grid);
  std::vector<Key> keys;
  // Reads rows 1 to GetRowCount() - 1 and leaves out header row 0.
  for (int row = 1; row < Grid.GetRowCount(); ++row) keys.push_back(ReadKey(Grid.GetCells(Column, row)));
  return keys;
}

template <class Key>
void StableSortKeys(benchmark::State& State, const std::vector<Key>& Keys) {
  for (auto _ : State) {
    State.PauseTiming();
    // The copy is not timed. It gives each sort the shuffled keys, not the keys the previous
    // iteration already sorted.
    std::vector<Key> keys = Keys;
    State.ResumeTiming();
    std::stable_sort(keys.begin(), keys.end());
    benchmark::DoNotOptimize(keys.data());
  }
  // Items are rows, as in SortOn, so the two rates can be compared directly.
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_SortTextColumn(benchmark::State& State) { SortOn(State, kTextColumn); }
void BM_SortNumberColumn(benchmark::State& State) { SortOn(State, kNumberColumn); }

void BM_StableSortTextBaseline(benchmark::State& State) {
  TTabrix& grid = SortGrid(static_cast<int>(State.range(0)));
  // Text keys are compared as WideString.
  StableSortKeys(State,
                 ShuffledKeys<WideString>(grid, kTextColumn, [](TTabrixCell* Cell) { return Cell->GetPlainText(); }));
}

void BM_StableSortNumberBaseline(benchmark::State& State) {
  TTabrix& grid = SortGrid(static_cast<int>(State.range(0)));
  StableSortKeys(
      State, ShuffledKeys<double>(grid, kNumberColumn, [](TTabrixCell* Cell) { return Cell->GetValue().AsDouble(); }));
}

}  // namespace

// Each grid sort is registered next to its baseline, at 1,000, 10,000 and 100,000 rows.
BENCHMARK(BM_SortTextColumn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSortTextBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNumberColumn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSortNumberBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
