// The grid's cell stream as it reaches the program on the clipboard (put there by this or
// another program): pasted into a grid at its current cell and into a single cell, painted, and
// copied back.
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixClipboardText.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TTabrix grid(nullptr);
  grid.SetColCount(6);
  grid.SetRowCount(6);
  grid.SetSpreadsheetEnabled(true);
  grid.FocusCell(2, 2);
  Clipboard()->SetBuffer(TabrixCellsClipboardFormat(), std::vector<uint8_t>(Data, Data + Size));
  Tolerate([&] { grid.PasteFromClipboard(); });
  Tolerate([&] { grid.GetCells(4, 4)->PasteFromClipboard(); });
  PaintControl(&grid);
  Tolerate([&] { grid.CopyToClipboard(); });
  return 0;
}
