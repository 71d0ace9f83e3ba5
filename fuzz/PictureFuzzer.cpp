// Picture bytes as a grid's settings text carries them: the first byte chooses the kind (bitmap,
// JPEG, icon or metafile), the rest are the picture's file bytes. The text is loaded into a grid
// and the picture painted in its cell.
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/PictureInput.h"
#include "grid/core/Tabrix.h"
#include "platform/classes/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput input(Data, Size);
  const TPictureKind kind = PictureKindOf(input.TakeByte());
  TStringList lines;
  lines.SetText(PictureSettingsText(kind, input.TakeRest()));
  TTabrix grid(nullptr);
  Tolerate([&] { grid.LoadFromIniStrings(&lines); });
  PaintControl(&grid);
  return 0;
}
