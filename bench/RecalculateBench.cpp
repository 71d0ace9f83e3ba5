// Recalculating a grid of formula cells (each "A<r>*2+SUM(A<r>:A<r+9>)" over a column of
// numbers), beside the same arithmetic on a vector of Variants: rows of ten formulas, and one long
// column of formulas, a row each; the long column's first pass and later pass also beside the peer
// spreadsheet's on the same column ("x_peer_first", "x_peer_later").
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "bench/support/BenchGrid.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"

namespace {

constexpr int kSummed = 10;

WideString Formula(int Row) {
  const std::string a = "A" + std::to_string(Row);
  const std::string text = a + "*2+SUM(" + a + ":A" + std::to_string(Row + kSummed - 1) + ")";
  return WideString(text.begin(), text.end());
}

// The formulas of a row: kBenchCols of them, or one in a long column.
int FormulasPerRow(const benchmark::State& State) { return State.range(1) == 0 ? kBenchCols : 1; }

// Column A holds the numbers; the columns after it hold the formulas, PerRow to a row, written
// with formulas off.
std::unique_ptr<TTabrix> MakeFormulaGridFormulasOff(int Formulas, int PerRow) {
  const int rows = Formulas / PerRow;
  auto grid = std::make_unique<TTabrix>(nullptr);
  grid->SetSpreadsheetHeaders(true);
  grid->SetSpreadsheetEnabled(false);
  grid->SetColCount(PerRow + 2);
  grid->SetRowCount(rows + kSummed + 1);
  grid->DisableControls();
  for (int row = 1; row < rows + kSummed; ++row) grid->GetCells(1, row)->SetValue(Variant(row % 97));
  for (int row = 1; row <= rows; ++row) {
    for (int col = 2; col < PerRow + 2; ++col) grid->GetCells(col, row)->SetFormula(Formula(row));
  }
  grid->EnableControls();
  return grid;
}

double Expected(int Row) {
  double sum = 0;
  for (int r = Row; r < Row + kSummed; ++r) sum += r % 97;
  return Row % 97 * 2 + sum;
}

void CheckLastFormula(benchmark::State& State, TTabrix& Grid, int Formulas, int PerRow) {
  const int last = Formulas / PerRow;
  if (Grid.GetCells(PerRow + 1, last)->GetValue().AsDouble() != Expected(last)) {
    State.SkipWithError("a formula computed a wrong value");
  }
}

// The peer spreadsheet's first pass and its fastest later pass over the same long column, in
// seconds, measured once per size by peer_recalculate.py; zeros when the office cannot run. Writing
// the formulas through its bridge takes minutes beyond 10,000 of them, so larger sizes are not asked.
struct TPeerPasses {
  double First = 0;
  double Later = 0;
};

constexpr int kLargestPeerSize = 10000;
constexpr double kMilliseconds = 1000;

TPeerPasses PeerPasses(int Formulas) {
  static std::map<int, TPeerPasses> measured;
  if (Formulas > kLargestPeerSize) return {};
  if (const auto found = measured.find(Formulas); found != measured.end()) return found->second;
  TPeerPasses& passes = measured[Formulas];
  const std::string command =
      std::string("/usr/bin/python3 '") + KP_RECALCULATE_PEER_SCRIPT + "' " + std::to_string(Formulas) + " 2>/dev/null";
  FILE* peer = popen(command.c_str(), "r");
  if (peer == nullptr) return passes;
  std::array<char, 256> line{};
  double first = 0;
  double fastest = 0;
  double slowest = 0;
  while (std::fgets(line.data(), static_cast<int>(line.size()), peer) != nullptr) {
    if (std::sscanf(line.data(), "first pass %lf ms, later passes %lf-%lf ms", &first, &fastest, &slowest) == 3) {
      passes = TPeerPasses{first / kMilliseconds, fastest / kMilliseconds};
    }
  }
  if (pclose(peer) != 0) passes = TPeerPasses{};
  return passes;
}

// A recalculation of formulas evaluated before.
void BM_Recalculate(benchmark::State& State) {
  const int formulas = static_cast<int>(State.range(0));
  const int perRow = FormulasPerRow(State);
  std::unique_ptr<TTabrix> grid = MakeFormulaGridFormulasOff(formulas, perRow);
  grid->SetSpreadsheetEnabled(true);
  for (auto _ : State) grid->Recalculate(nullptr);
  CheckLastFormula(State, *grid, formulas, perRow);
  State.SetItemsProcessed(State.iterations() * formulas);
}

// The first pass, which formulas switched on start over formulas never evaluated; "beside_later_pass"
// is its time over that of a recalculation of the same grid right after it, in the same iteration.
void BM_FirstPass(benchmark::State& State) {
  const int formulas = static_cast<int>(State.range(0));
  const int perRow = FormulasPerRow(State);
  double firstSeconds = 0;
  double laterSeconds = 0;
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TTabrix> grid = MakeFormulaGridFormulasOff(formulas, perRow);
    State.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    grid->SetSpreadsheetEnabled(true);
    firstSeconds += SecondsSince(start);
    State.PauseTiming();
    start = std::chrono::steady_clock::now();
    grid->Recalculate(nullptr);
    laterSeconds += SecondsSince(start);
    CheckLastFormula(State, *grid, formulas, perRow);
    grid.reset();
    State.ResumeTiming();
  }
  State.counters["beside_later_pass"] = firstSeconds / laterSeconds;
  // Wall times on both sides, as the peer's are.
  const TPeerPasses peer = perRow == 1 ? PeerPasses(formulas) : TPeerPasses{};
  if (peer.First > 0 && peer.Later > 0) {
    const auto iterations = static_cast<double>(State.iterations());
    State.counters["x_peer_first"] = firstSeconds / iterations / peer.First;
    State.counters["x_peer_later"] = laterSeconds / iterations / peer.Later;
  }
  State.SetItemsProcessed(State.iterations() * formulas);
}

void BM_VariantArithmeticBaseline(benchmark::State& State) {
  const int formulas = static_cast<int>(State.range(0));
  const int perRow = FormulasPerRow(State);
  const int rows = formulas / perRow;
  std::vector<Variant> numbers;
  for (int row = 0; row < rows + kSummed; ++row) numbers.emplace_back(row % 97);
  std::vector<Variant> results(formulas);
  for (auto _ : State) {
    for (int i = 0; i < formulas; ++i) {
      const int row = 1 + i / perRow;
      double sum = 0;
      for (int r = row; r < row + kSummed; ++r) sum += numbers[r].AsDouble();
      results[i] = Variant(numbers[row].AsDouble() * 2 + sum);
    }
    benchmark::DoNotOptimize(results.data());
  }
  State.SetItemsProcessed(State.iterations() * formulas);
}

}  // namespace

BENCHMARK(BM_Recalculate)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"formulas", "column"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPass)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"formulas", "column"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VariantArithmeticBaseline)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"formulas", "column"})
    ->Unit(benchmark::kMillisecond);
