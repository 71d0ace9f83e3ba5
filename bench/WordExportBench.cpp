// Word export of a grid with a column of check boxes, at three lengths, beside the same grid
// without the boxes: the export takes time in proportion to the rows, with boxes or without.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"

namespace {

void ExportRunners(benchmark::State& State, bool CheckBoxes) {
  const QTemporaryDir folder;
  const AnsiString file = folder.path().toStdString() + "/runners.docx";
  const int rows = static_cast<int>(State.range(0));
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(rows);
  grid.GetCols(1)->SetCheckBox(CheckBoxes);
  for (int r = 0; r < rows; ++r) grid.GetCells(0, r)->SetValue(Variant(WideString(u"runner")));
  for (auto _ : State) {
    if (!grid.ExportToWordFile(file, 0)) State.SkipWithError("the document was not written");
  }
  State.SetComplexityN(rows);
}

void BM_WordExportCheckBoxColumn(benchmark::State& State) { ExportRunners(State, true); }
void BM_WordExportPlainColumn(benchmark::State& State) { ExportRunners(State, false); }

}  // namespace

BENCHMARK(BM_WordExportCheckBoxColumn)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WordExportPlainColumn)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->Complexity();
