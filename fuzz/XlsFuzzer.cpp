// A workbook in the older binary format as the user picks it for import: its bytes are imported
// into a grid (active sheet), which is then painted as the window shows it.
#include "fuzz/support/FuzzSupport.h"
#include "grid/core/Tabrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const AnsiString file = WriteScratchFile("imported.xls", AnsiString(reinterpret_cast<const char*>(Data), Size));
  TTabrix grid(nullptr);
  Tolerate([&] { grid.ImportFromExcelFile(file, Variant::Null(), true); });
  PaintControl(&grid);
  return 0;
}
