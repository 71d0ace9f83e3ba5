// Text on the clipboard as another program leaves it (tab-separated rows ended by CR LF, LF or a
// lone CR, with quoted fields): pasted into a grid at its current cell, into a selection and into
// a single cell, painted, and copied back.
#include "fuzz/support/FuzzSupport.h"
#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TTabrix grid(nullptr);
  grid.SetColCount(6);
  grid.SetRowCount(6);
  grid.SetSpreadsheetEnabled(true);
  grid.FocusCell(2, 2);
  Clipboard()->SetAsText(AnsiString(Data, Data + Size));
  Tolerate([&] { grid.PasteFromClipboard(); });
  Tolerate([&] {
    grid.SetSelection(1, 1, 3, 4);
    grid.GetSelectionObject()->PasteFromClipboard();
  });
  Tolerate([&] { grid.GetCells(4, 4)->PasteFromClipboard(); });
  PaintControl(&grid);
  Tolerate([&] { grid.CopyToClipboard(); });
  return 0;
}
