// LoadFromCSV of a file of 10 fields a line into an empty grid, beside its peers on the same file:
// a plain C++ split into fields, a split that also reads the numbers, and Python's csv module
// typing the numbers (csv_load_peer.py); for the benchmark grids' own text and for text of another
// shape (long numbers, names that are all different). Each iteration of the load also runs the
// two splits, so that the ratios `x_split` and `x_numbers` are taken side by side; `x_python` is
// the load's mean time over Python's, read once per size.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "bench/support/BenchGrid.h"
#include "grid/core/Tabrix.h"

namespace {

AnsiString WriteCsvFile(const QTemporaryDir& Folder, int Cells, TBenchShape Shape) {
  const AnsiString path = Folder.path().toStdString() + "/grid-" + std::to_string(Cells) + ".csv";
  std::ofstream(path, std::ios::binary) << BenchCsvText(Cells, Shape);
  return path;
}

std::string FileText(const AnsiString& Path) {
  std::ifstream file(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The plain split: the file read and cut at every separator and line feed.
std::vector<std::string> SplitFields(const AnsiString& Path) {
  const std::string text = FileText(Path);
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
  return fields;
}

// The split that reads the numbers: a field that is a number whole is kept as one.
using TPeerField = std::variant<double, std::string>;
std::vector<TPeerField> SplitAndReadNumbers(const AnsiString& Path) {
  std::vector<TPeerField> fields;
  for (std::string& field : SplitFields(Path)) {
    double number = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, number);
    if (error == std::errc() && stop == end && !field.empty()) {
      fields.emplace_back(number);
    } else {
      fields.emplace_back(std::move(field));
    }
  }
  return fields;
}

// Seconds Python's csv module takes to read the file and type its numbers (the interpreter's
// start not counted); 0 when it cannot be run.
double PythonSeconds(const AnsiString& Path) {
  const std::string command = std::string("python3 '") + KP_CSV_PEER_SCRIPT + "' '" + Path + "'";
  FILE* peer = popen(command.c_str(), "r");
  if (peer == nullptr) return 0;
  double seconds = 0;
  if (std::fscanf(peer, "%lf", &seconds) != 1) seconds = 0;
  return pclose(peer) == 0 ? seconds : 0;
}

void BM_LoadFromCSV(benchmark::State& State, TBenchShape Shape) {
  const int cells = static_cast<int>(State.range(0));
  QTemporaryDir folder;
  const AnsiString path = WriteCsvFile(folder, cells, Shape);
  double load = 0;
  double split = 0;
  double numbers = 0;
  TimeLoads(State, cells, [&](TTabrix& Grid) {
    bool loaded = false;
    load += SecondsOf([&] { loaded = Grid.LoadFromCSV(path, 1, 1); });
    State.PauseTiming();
    // The fields are freed untimed, as the grid is.
    std::vector<std::string> fields;
    split += SecondsOf([&] { fields = SplitFields(path); });
    std::vector<TPeerField> typed;
    numbers += SecondsOf([&] { typed = SplitAndReadNumbers(path); });
    if (static_cast<int>(fields.size()) != cells || typed.size() != fields.size()) {
      State.SkipWithError("fields are missing");
    }
    fields = std::vector<std::string>();
    typed = std::vector<TPeerField>();
    State.ResumeTiming();
    return loaded;
  });
  State.counters["x_split"] = load / split;
  State.counters["x_numbers"] = load / numbers;
  if (const double python = PythonSeconds(path); python > 0) {
    State.counters["x_python"] = load / static_cast<double>(State.iterations()) / python;
  }
}

void BM_SplitCsvBaseline(benchmark::State& State, TBenchShape Shape) {
  const int cells = static_cast<int>(State.range(0));
  QTemporaryDir folder;
  const AnsiString path = WriteCsvFile(folder, cells, Shape);
  for (auto _ : State) {
    std::vector<std::string> fields = SplitFields(path);
    if (static_cast<int>(fields.size()) != cells) State.SkipWithError("fields are missing");
    State.PauseTiming();
    fields = std::vector<std::string>();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * cells);
}

void BM_SplitCsvNumbersBaseline(benchmark::State& State, TBenchShape Shape) {
  const int cells = static_cast<int>(State.range(0));
  QTemporaryDir folder;
  const AnsiString path = WriteCsvFile(folder, cells, Shape);
  for (auto _ : State) {
    std::vector<TPeerField> fields = SplitAndReadNumbers(path);
    if (static_cast<int>(fields.size()) != cells) State.SkipWithError("fields are missing");
    State.PauseTiming();
    fields = std::vector<TPeerField>();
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
KP_CSV_BENCH(BM_SplitCsvNumbersBaseline, Typical);
KP_CSV_BENCH(BM_LoadFromCSV, Varied);
KP_CSV_BENCH(BM_SplitCsvBaseline, Varied);
KP_CSV_BENCH(BM_SplitCsvNumbersBaseline, Varied);
