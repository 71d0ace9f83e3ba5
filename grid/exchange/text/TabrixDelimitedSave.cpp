// Saving the grid as CSV or tab-delimited text: every absolute row and column after the headings,
// a merged block once at its start, check boxes as TRUE or FALSE.
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/exchange/text/DelimitedText.h"
#include "platform/classes/StringList.h"
#include "platform/system/TextEncoding.h"

namespace {

WideString CheckBoxField(bool Checked) { return Checked ? u"TRUE" : u"FALSE"; }

// The field at an absolute position: a cell's text where it starts, empty inside a merged block,
// and where there is no cell the column's default check box, if it has one for the row.
WideString FieldAt(const TTabrix& Grid, int Col, int Row, WideChar Separator) {
  if (TTabrixCell* cell = Grid.ReadAbsoluteCell(Col, Row)) {
    if (cell->GetAbsoluteCol() != Col || cell->GetAbsoluteRow() != Row) return WideString();
    if (cell->GetCheckBox()) return CheckBoxField(cell->GetCheckBoxChecked());
    return DelimitedField(cell->GetPlainText(), Separator);
  }
  TTabrixColumn* column = Grid.ReadAbsoluteColumn(Col);
  if (column == nullptr) return WideString();
  if (Row < Grid.GetAbsoluteFixedRows()) {
    return column->GetFixedRowsCheckBox() ? CheckBoxField(column->GetFixedRowsCheckBoxChecked()) : WideString();
  }
  return column->GetCheckBox() ? CheckBoxField(column->GetCheckBoxChecked()) : WideString();
}

// Re-opens the editor when the grid always shows it, also when writing the file raised.
class TReopenEditorScope {
 public:
  explicit TReopenEditorScope(TTabrix& Grid) : FGrid(Grid) {}
  ~TReopenEditorScope() { FGrid.CheckAlwaysShowEditor(); }
  TReopenEditorScope(const TReopenEditorScope&) = delete;
  TReopenEditorScope& operator=(const TReopenEditorScope&) = delete;

 private:
  TTabrix& FGrid;
};

}  // namespace

bool TTabrix::SaveToCSV(const AnsiString& FileName) { return DoSaveToASCII(kDelimitedCSV, FileName); }

bool TTabrix::SaveToTabDelimited(const AnsiString& FileName) { return DoSaveToASCII(kDelimitedTab, FileName); }

bool TTabrix::DoSaveToASCII(int Mode, const AnsiString& FileName) {
  if (CheckEditorMode()) return false;
  TReopenEditorScope reopen(*this);
  const WideChar separator = DelimitedSeparator(Mode);
  const int offset = GetSpreadsheetHeaders();
  const int colCount = GetAbsoluteColCount();
  const int rowCount = GetAbsoluteRowCount();
  TStringList lines;
  for (int row = offset; row < rowCount; ++row) {
    WideString line;
    for (int col = offset; col < colCount; ++col) {
      line += FieldAt(*this, col, row, separator);
      if (col < colCount - 1) line += separator;
    }
    lines.Add(WideToAnsi(line));
  }
  lines.SaveToFile(FileName);
  return true;
}
