// How a column's own fonts follow a change of the grid's font.
#include "grid/core/lines/TabrixColumn.h"
#include "platform/graphics/Font.h"

void TTabrixColumn::FreeOwnFont(bool FixedRows) {
  TTabrixColumnCellDefaults& part = Part(FixedRows);
  part.Font.reset();
  part.PreviousFont.reset();
  part.FontStored = false;
}

void TTabrixColumn::SetOwnFontColorQuietly(bool FixedRows, TColor Value) {
  TTabrixColumnCellDefaults& part = Part(FixedRows);
  if (!part.Font) return;
  part.Font->OnChange = nullptr;
  part.Font->SetColor(Value);
  AttachFontHandler(FixedRows);
  // The kept copy follows, so that the next change of the column's font is told apart right.
  RefreshPreviousFont(FixedRows);
}
