// LoadFromCSV of a file of 10 fields a line into an empty grid, beside reading the same file and
// cutting it into fields in plain C++; for the benchmark grids' own text and for text of another
// shape (long numbers, names that are all different).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/support/BenchGrid.h"
#include "grid/core/Tabrix.h"

namespace {

AnsiString WriteCsvFile(const QTemporaryDir& Folder, int Cells, TBenchShape Shape) {
  const AnsiString path = Folder.path().toStdString() + "/grid-" + std::to_string(Cells) + ".csv";
  std::ofstream(path, std::ios::binary) << BenchCsvText(Cells, Shape);
  return path;
}

void BM_LoadFromCSV(benchmark::State& State, TBenchShape Shape) {
  const int cells = static_cast<int>(State.range(0));
  QTemporaryDir folder;
  const AnsiString path = WriteCsvFile(folder, cells, Shape);
  TimeLoads(State, cells, [&](TTabrix& Grid) { return Grid.LoadFromCSV(path, 1, 1); });
}

void BM_SplitCsvBaseline(benchmark::State& State, TBenchShape Shape) {
  const int cells = static_cast<int>(State.range(0));
  QTemporaryDir folder;
  const AnsiString path = WriteCsvFile(folder, cells, Shape);
  for (auto _ : State) {
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> fields;
    std::string field;
    for (char ch : text) {
      if (ch == ',' || ch == '\n') {
        fields.push_back(field);
        field.clear();
      } else if (ch != '\r') {
        field += ch;
      }
    }
    if (static_cast<int>(fields.size()) != cells) State.SkipWithError("fields are missing");
    State.PauseTiming();
    fields = std::vector<std::string>();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * cells);
}

}  // namespace

#define KP_CSV_BENCH(Benchmark, Shape)                    \
  BENCHMARK_CAPTURE(Benchmark, Shape, TBenchShape::Shape) \
      ->Arg(10000)                                        \
      ->Arg(100000)                                       \
      ->Arg(1000000)                                      \
      ->Unit(benchmark::kMillisecond)

KP_CSV_BENCH(BM_LoadFromCSV, Typical);
KP_CSV_BENCH(BM_SplitCsvBaseline, Typical);
KP_CSV_BENCH(BM_LoadFromCSV, Varied);
KP_CSV_BENCH(BM_SplitCsvBaseline, Varied);
