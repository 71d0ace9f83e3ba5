// Settings text as it reaches a grid from a file or a list of lines: loaded into a grid, painted
// as the window shows it, and saved again.
#include "fuzz/support/FuzzSupport.h"
#include "grid/core/Tabrix.h"
#include "platform/classes/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TTabrix grid(nullptr);
  TStringList lines;
  lines.SetText(AnsiString(reinterpret_cast<const char*>(Data), Size));
  Tolerate([&] { grid.LoadFromIniStrings(&lines); });
  PaintControl(&grid);
  TStringList saved;
  Tolerate([&] { grid.SaveToIniStrings(&saved); });
  return 0;
}
