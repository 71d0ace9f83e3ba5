// The text that stands for a line break inside a cell wherever an export keeps a cell on one line.
#include "grid/core/Tabrix.h"
#include "platform/system/TextConvert.h"

void TTabrix::SetExportTag(const AnsiString& Value) {
  const AnsiString trimmed = Trim(Value);
  if (!trimmed.empty()) FExportTag = trimmed;
}
