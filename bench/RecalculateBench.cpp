// Recalculating a grid of formula cells (each "A<r>*2+SUM(A<r>:A<r+9>)" over a column of
// numbers), beside the same arithmetic on a vector of Variants.
#include <benchmark/benchmark.h>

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

// Column A holds the numbers; columns B .. K hold the formulas of Formulas / 10 rows.
std::unique_ptr<TTabrix> MakeFormulaGrid(int Formulas) {
  const int rows = Formulas / kBenchCols;
  auto grid = std::make_unique<TTabrix>(nullptr);
  grid->SetSpreadsheetHeaders(true);
  grid->SetSpreadsheetEnabled(false);
  grid->SetColCount(kBenchCols + 2);
  grid->SetRowCount(rows + kSummed + 1);
  grid->DisableControls();
  for (int row = 1; row < rows + kSummed; ++row) grid->GetCells(1, row)->SetValue(Variant(row % 97));
  for (int row = 1; row <= rows; ++row) {
    for (int col = 2; col < kBenchCols + 2; ++col) grid->GetCells(col, row)->SetFormula(Formula(row));
  }
  grid->EnableControls();
  grid->SetSpreadsheetEnabled(true);
  return grid;
}

double Expected(int Row) {
  double sum = 0;
  for (int r = Row; r < Row + kSummed; ++r) sum += r % 97;
  return Row % 97 * 2 + sum;
}

void BM_Recalculate(benchmark::State& State) {
  const int formulas = static_cast<int>(State.range(0));
  std::unique_ptr<TTabrix> grid = MakeFormulaGrid(formulas);
  for (auto _ : State) grid->Recalculate(nullptr);
  const int last = formulas / kBenchCols;
  if (grid->GetCells(kBenchCols + 1, last)->GetValue().AsDouble() != Expected(last)) {
    State.SkipWithError("a formula computed a wrong value");
  }
  State.SetItemsProcessed(State.iterations() * formulas);
}

void BM_VariantArithmeticBaseline(benchmark::State& State) {
  const int formulas = static_cast<int>(State.range(0));
  const int rows = formulas / kBenchCols;
  std::vector<Variant> numbers;
  for (int row = 0; row < rows + kSummed; ++row) numbers.emplace_back(row % 97);
  std::vector<Variant> results(formulas);
  for (auto _ : State) {
    for (int i = 0; i < formulas; ++i) {
      const int row = 1 + i / kBenchCols;
      double sum = 0;
      for (int r = row; r < row + kSummed; ++r) sum += numbers[r].AsDouble();
      results[i] = Variant(numbers[row].AsDouble() * 2 + sum);
    }
    benchmark::DoNotOptimize(results.data());
  }
  State.SetItemsProcessed(State.iterations() * formulas);
}

}  // namespace

BENCHMARK(BM_Recalculate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VariantArithmeticBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
