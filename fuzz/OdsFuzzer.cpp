// The XML inside an OpenDocument spreadsheet: one part of a list LibreOffice wrote (its content,
// styles, settings or manifest, as the first byte chooses) is replaced by the input, and the
// spreadsheet imported into a grid (borders too) and painted.
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/WorkbookInput.h"
#include "grid/core/Tabrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const TZipEntries spreadsheet = ReadZipEntries(ForeignWorkbookFile("libreoffice-entries.ods"));
  TFuzzInput input(Data, Size);
  TZipEntries entries = spreadsheet;
  entries[OdsPartName(OdsPartOf(input.TakeByte()))] = input.TakeRest();
  const AnsiString file = ScratchFile("imported.ods");
  WriteZipEntries(file, entries);
  TTabrix grid(nullptr);
  Tolerate([&] { grid.ImportFromExcelFile(file, Variant::Null(), true); });
  PaintControl(&grid);
  return 0;
}
