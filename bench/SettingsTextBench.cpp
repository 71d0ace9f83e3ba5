// The grid's settings text saved to a file and loaded back, beside saving the same grid as CSV.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench/support/BenchGrid.h"
#include "grid/core/Tabrix.h"

namespace {

// One filled grid per size, made once for all three benchmarks.
TTabrix& FilledGrid(int Cells) {
  return KeptGrid("filled", Cells, [](int Size) { return MakeFilledGrid(Size); });
}

AnsiString FileIn(const QTemporaryDir& Folder, const char* Name) { return Folder.path().toStdString() + "/" + Name; }

// Times saving the grid of the benchmark's size to a file.
template <class Save>
void TimeSaves(benchmark::State& State, Save SaveGrid) {
  TTabrix& grid = FilledGrid(static_cast<int>(State.range(0)));
  QTemporaryDir folder;
  for (auto _ : State) {
    if (!SaveGrid(grid, FileIn(folder, "grid"))) State.SkipWithError("the grid was not saved");
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_SaveSettingsText(benchmark::State& State) {
  TimeSaves(State, [](TTabrix& Grid, const AnsiString& Path) { return Grid.SaveToIniFile(Path); });
}

void BM_LoadSettingsText(benchmark::State& State) {
  const int cells = static_cast<int>(State.range(0));
  QTemporaryDir folder;
  const AnsiString path = FileIn(folder, "grid.ini");
  FilledGrid(cells).SaveToIniFile(path);
  TimeLoads(State, cells, [&](TTabrix& Grid) { return Grid.LoadFromIniFile(path); });
}

void BM_SaveCsvBaseline(benchmark::State& State) {
  TimeSaves(State, [](TTabrix& Grid, const AnsiString& Path) { return Grid.SaveToCSV(Path); });
}

}  // namespace

KP_BENCH_SIZES(BM_SaveSettingsText);
KP_BENCH_SIZES(BM_LoadSettingsText);
KP_BENCH_SIZES(BM_SaveCsvBaseline);
