// ExportToExcelFile of a filled grid, beside the workbook library writing the same values into a
// sheet of its own in the same iteration: "beside_library" is the export's time over the
// library's in CPU time, which the export should stay within 2 times of.
#include <xlsxwriter.h>

#include <QTemporaryDir>
#include <ctime>
#include <string>
#include <vector>

#include "bench/support/BenchGrid.h"
#include "grid/core/Tabrix.h"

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

void BM_ExportToExcelFile(benchmark::State& State) {
  const int cells = static_cast<int>(State.range(0));
  TTabrix& grid = KeptGrid("filled", cells, [](int Cells) { return MakeFilledGrid(Cells); });
  const std::vector<Variant> values = BenchValues(cells);
  const QTemporaryDir folder;
  const std::string exported = folder.path().toStdString() + "/grid.xlsx";
  const std::string written = folder.path().toStdString() + "/library.xlsx";
  double exportSeconds = 0;
  double librarySeconds = 0;
  for (auto _ : State) {
    std::clock_t start = std::clock();
    if (!grid.ExportToExcelFile(exported, 0)) return State.SkipWithError("the workbook was not exported");
    exportSeconds += CpuSecondsSince(start);
    State.PauseTiming();
    start = std::clock();
    if (!WriteWithLibrary(written, values)) return State.SkipWithError("the library wrote no workbook");
    librarySeconds += CpuSecondsSince(start);
    State.ResumeTiming();
  }
  State.counters["beside_library"] = exportSeconds / librarySeconds;
  State.SetItemsProcessed(State.iterations() * cells);
}

}  // namespace

// 4,000, 40,000 and 400,000 cells.
BENCHMARK(BM_ExportToExcelFile)->Arg(4000)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);
