// Rich text (RTF) as it reaches the program: read by a rich edit and written back, and held by a
// grid cell in rich-text mode, which measures it, paints it and shows its plain text.
#include "fuzz/support/FuzzSupport.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/RichEdit.h"
#include "platform/graphics/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const AnsiString rtf(reinterpret_cast<const char*>(Data), Size);
  {
    TRichEdit edit(nullptr);
    edit.SetRTF(rtf);
    edit.GetText();
    edit.GetRTF();
  }
  TTabrix grid(nullptr);
  grid.SetRTFMode(true);
  TTabrixCell* cell = grid.GetCells(1, 1);
  Tolerate([&] { cell->SetValue(Variant(rtf)); });
  Tolerate([&] { cell->CalcHeight(&grid); });
  TFont font;
  Tolerate([&] { grid.MeasureRichTextWidth(nullptr, rtf, &font); });
  Tolerate([&] { grid.AutoSizeColumn(1); });
  Tolerate([&] { cell->GetPlainText(); });
  PaintControl(&grid);
  return 0;
}
