// ExportToExcelFile of a filled grid, beside the workbook library writing the same values into a
// sheet of its own in the same iteration: "beside_library" is the export's time over the
// library's in CPU time, which the export should stay within 2 times of. The grid of the entry
// table, and the same with its numbers in thirds, of which about half need 17 digits to read back
// ("every_digit"; the library writes 16, and the export puts the others right in the sheet it wrote).
#include <xlsxwriter.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchGrid.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"

namespace {

// CPU seconds of the process since Start, which other programs on the machine do not lengthen.
double CpuSecondsSince(std::clock_t Start) { return static_cast<double>(std::clock() - Start) / CLOCKS_PER_SEC; }

// The values written straight through the library, row by row as the grid holds them.
bool WriteWithLibrary(const std::string& File, const std::vector<Variant>& Values) {
  lxw_workbook* book = workbook_new(File.c_str());
  if (!book) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  for (size_t i = 0; i < Values.size(); ++i) {
    const auto row = static_cast<lxw_row_t>(1 + i / kBenchCols);
    const auto col = static_cast<lxw_col_t>(1 + i % kBenchCols);
    const Variant& value = Values[i];
    if (value.Type() == varOleStr || value.Type() == varString)
      worksheet_write_string(sheet, row, col, value.AsAnsiString().c_str(), nullptr);
    else
      worksheet_write_number(sheet, row, col, value.AsDouble(), nullptr);
  }
  return workbook_close(book) == LXW_NO_ERROR;
}

// The share of the numbers among Values that 16 digits do not give back.
double NeedingSeventeenDigits(const std::vector<Variant>& Values) {
  int numbers = 0, seventeen = 0;
  for (const Variant& value : Values) {
    if (value.Type() == varOleStr || value.Type() == varString) continue;
    char text[32];
    const bool written = std::snprintf(text, sizeof text, "%.16G", value.AsDouble()) > 0;
    ++numbers;
    seventeen += written && std::strtod(text, nullptr) != value.AsDouble() ? 1 : 0;
  }
  return numbers == 0 ? 0 : static_cast<double>(seventeen) / numbers;
}

// The benchmark's values with each number a third of itself.
std::vector<Variant> InThirds(std::vector<Variant> Values) {
  for (Variant& value : Values)
    if (value.Type() != varOleStr && value.Type() != varString) value = Variant(value.AsDouble() / 3);
  return Values;
}

std::unique_ptr<TTabrix> GridOf(const std::vector<Variant>& Values) {
  auto grid = MakeBenchGrid(static_cast<int>(Values.size()) / kBenchCols);
  grid->DisableControls();
  for (size_t i = 0; i < Values.size(); ++i)
    grid->GetCells(static_cast<int>(1 + i % kBenchCols), static_cast<int>(1 + i / kBenchCols))->SetValue(Values[i]);
  grid->EnableControls();
  return grid;
}

void TimeExport(benchmark::State& State, TTabrix& Grid, const std::vector<Variant>& Values) {
  const int cells = static_cast<int>(Values.size());
  const QTemporaryDir folder;
  const std::string exported = folder.path().toStdString() + "/grid.xlsx";
  const std::string written = folder.path().toStdString() + "/library.xlsx";
  double exportSeconds = 0;
  double librarySeconds = 0;
  for (auto _ : State) {
    std::clock_t start = std::clock();
    if (!Grid.ExportToExcelFile(exported, 0)) return State.SkipWithError("the workbook was not exported");
    exportSeconds += CpuSecondsSince(start);
    State.PauseTiming();
    start = std::clock();
    if (!WriteWithLibrary(written, Values)) return State.SkipWithError("the library wrote no workbook");
    librarySeconds += CpuSecondsSince(start);
    State.ResumeTiming();
  }
  State.counters["beside_library"] = exportSeconds / librarySeconds;
  State.SetItemsProcessed(State.iterations() * cells);
}

void BM_ExportToExcelFile(benchmark::State& State) {
  const int cells = static_cast<int>(State.range(0));
  TimeExport(State, KeptGrid("filled", cells, [](int Cells) { return MakeFilledGrid(Cells); }), BenchValues(cells));
}

void BM_ExportToExcelFileEveryDigit(benchmark::State& State) {
  const std::vector<Variant> values = InThirds(BenchValues(static_cast<int>(State.range(0))));
  TimeExport(State, KeptGrid("in thirds", static_cast<int>(values.size()), [&](int) { return GridOf(values); }),
             values);
  State.counters["needing_17_digits"] = NeedingSeventeenDigits(values);
}

}  // namespace

// 4,000, 40,000 and 400,000 cells.
BENCHMARK(BM_ExportToExcelFile)->Arg(4000)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportToExcelFileEveryDigit)->Arg(4000)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);
