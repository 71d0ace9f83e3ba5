// CSV and tab-delimited text as it reaches a grid from a file: the first byte chooses the mode,
// where the first field lands and whether the grid has spreadsheet headings; the rest is the
// file. The text is loaded, painted as the window shows it, and saved again in the same mode.
#include "fuzz/support/DelimitedInput.h"
#include "fuzz/support/FuzzSupport.h"
#include "grid/core/Tabrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput input(Data, Size);
  const TDelimitedLoad load = DelimitedLoadOf(input.TakeByte());
  const AnsiString file = WriteScratchFile("loaded.txt", input.TakeRest());
  TTabrix grid(nullptr);
  grid.SetSpreadsheetHeaders(load.SpreadsheetHeaders);
  Tolerate([&] { grid.DoLoadFromASCII(load.Mode, file, load.Col, load.Row); });
  PaintControl(&grid);
  Tolerate([&] { grid.DoSaveToASCII(load.Mode, ScratchFile("saved.txt")); });
  return 0;
}
