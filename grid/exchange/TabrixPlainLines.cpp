// The grid's visible contents as tab-separated lines: no quoting, hidden rows and columns left out,
// a merged block's text once at its first visible position.
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/classes/StringList.h"
#include "platform/system/TextEncoding.h"

bool TTabrix::SaveToStrings(TStrings* Strings) {
  if (CheckEditorMode() || Strings == nullptr) return false;
  Strings->Clear();
  const int first = GetSpreadsheetHeaders();
  for (int row = first; row < GetRowCount(); ++row) {
    AnsiString line;
    for (int col = first; col < GetColCount(); ++col) {
      if (col > first) line += '\t';
      const TTabrixCell* cell = ReadCell(col, row);
      if (cell != nullptr && cell->GetStartRow() == row && cell->GetStartCol() == col)
        line += WideToAnsi(cell->GetPlainText());
    }
    Strings->Add(line);
  }
  CheckAlwaysShowEditor();
  return true;
}
