// The memory a filled grid takes, at 10,000, 100,000 and 1,000,000 cells: resident memory with the
// grid alive, its share of it, and the peak while it was filled (the values set one by one) or
// loaded from a CSV file. The resident memory of the application before the grid is the baseline.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QTemporaryDir>
#include <fstream>

#include "bench/support/BenchGrid.h"
#include "grid/core/Tabrix.h"

namespace {

// Gives the memory of earlier grids back to the system and starts the process's peak resident
// memory afresh from what is resident now.
void ResetPeak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

template <class Make>
void MeasureGrid(benchmark::State& State, Make MakeGrid) {
  ResetPeak();
  const double before = ResidentMegabytes();
  for (auto _ : State) {
    std::unique_ptr<TTabrix> grid = MakeGrid();
    State.counters["resident_MB"] = ResidentMegabytes();
    State.counters["grid_MB"] = ResidentMegabytes() - before;
    State.counters["peak_MB"] = PeakResidentMegabytes();
  }
  State.counters["application_MB"] = before;
}

void BM_FilledGridMemory(benchmark::State& State) {
  MeasureGrid(State, [&] { return MakeFilledGrid(static_cast<int>(State.range(0))); });
}

void BM_LoadedGridMemory(benchmark::State& State) {
  const int cells = static_cast<int>(State.range(0));
  QTemporaryDir folder;
  const AnsiString path = folder.path().toStdString() + "/grid.csv";
  std::ofstream(path, std::ios::binary) << BenchCsvText(cells);
  MeasureGrid(State, [&] {
    auto grid = std::make_unique<TTabrix>(nullptr);
    if (!grid->LoadFromCSV(path, 1, 1)) State.SkipWithError("the file was not loaded");
    return grid;
  });
}

}  // namespace

BENCHMARK(BM_FilledGridMemory)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadedGridMemory)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
