// The text that stands for a line break inside a cell wherever an export keeps a cell on one line.
#include "grid/core/Tabrix.h"
#include "platform/system/TextConvert.h"

void TTabrix::SetExportTag(const AnsiString& Value) {
  const AnsiString trimmed = Trim(Value);
  // The tag keeps a text on one line, so it can hold no line break of its own.
  if (!trimmed.empty() && trimmed.find_first_of("\r\n") == AnsiString::npos) FExportTag = trimmed;
}
