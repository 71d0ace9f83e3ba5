// The XML inside an .xlsx file, where raw zip bytes rarely reach: one part of a valid workbook
// (the sheet, the shared strings, the styles, the comments or the theme, as the first byte
// chooses) is replaced by the input, and the workbook imported into a grid and painted.
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/SampleGrid.h"
#include "fuzz/support/WorkbookInput.h"
#include "grid/core/Tabrix.h"

namespace {
// The parts of a workbook the grid's export wrote from the sample grid, made once.
const TZipEntries& ValidWorkbook() {
  static const TZipEntries entries = [] {
    TTabrix grid(nullptr);
    FillSampleGrid(grid);
    const AnsiString file = ScratchFile("valid.xlsx");
    if (!grid.ExportToExcelFile(file, 0)) throw Exception("The sample workbook could not be written");
    return ReadZipEntries(file);
  }();
  return entries;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput input(Data, Size);
  const AnsiString part = WorkbookPartName(WorkbookPartOf(input.TakeByte()));
  TZipEntries entries = ValidWorkbook();
  entries[part] = input.TakeRest();
  const AnsiString file = ScratchFile("imported.xlsx");
  WriteZipEntries(file, entries);
  TTabrix grid(nullptr);
  Tolerate([&] { grid.ImportFromExcelFile(file, Variant::Null(), true); });
  PaintControl(&grid);
  return 0;
}
