// The entry table's columns and the heading of its free "special" column.
#include "app/EntryColumns.h"
#include "app/Form1.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/MessageBox.h"

namespace {

constexpr int kFirstGreyColumn = kAgeGroupColumn;
constexpr TColor kGrey = 0x808080;

}  // namespace

void TForm1::LayOutEntryGrid() {
  Tabrix1->Reset();
  Tabrix1->SetRowCount(kEntryRowCount);
  Tabrix1->SetColCount(0);
  Tabrix1->SetSpreadsheetEnabled(true);
  Tabrix1->SetSpreadsheetHeaders(true);
  // The grid keeps at least one column, so each step sets the count outright: column by column,
  // each headed column gets its heading as it arrives.
  constexpr int headedColumns = static_cast<int>(std::size(kEntryHeadings));
  for (int col = 0; col < kEntryColumnCount; ++col) {
    Tabrix1->SetColCount(col + 1);
    if (col < headedColumns) Tabrix1->GetCells(col, 0)->SetValue(Variant(AnsiString(kEntryHeadings[col].Text)));
  }
  // Column 0 holds the row numbers and stays in view: with a single column the headings switch
  // could not make it fixed, so it is fixed now that the columns exist.
  if (Tabrix1->GetFixedCols() == 0) Tabrix1->SetFixedCols(1);
  for (int col = kFirstGreyColumn; col < Tabrix1->GetColCount(); ++col) Tabrix1->GetCols(col)->SetColor(kGrey);
  // Typed names, bibs and times stay text as typed: "0202" is a bib, "22:10" a finish time.
  for (int col = 1; col <= kLastStoredColumn; ++col) Tabrix1->GetCols(col)->SetFormat(u"@");
}

void TForm1::SetSpecialHeading(const AnsiString& Text) {
  Tabrix1->GetCells(kSpecialColumn, 0)->SetValue(Variant(Text));
}

AnsiString TForm1::CellText(int ACol, int ARow) {
  // Reading creates no cell: one never written reads as the empty text. Both shapes of the grid
  // (designed and laid out) hold every column and row the race reads.
  const TTabrixCell* cell = Tabrix1->ReadCell(ACol, ARow);
  return cell != nullptr ? VarToStr(cell->GetValue()) : AnsiString();
}

void TForm1::CheckBox1Click(TObject*) {
  SetSpecialHeading(CheckBox1->GetChecked() ? Edit67->GetText() : Edit66->GetText());
}

void TForm1::Edit66Change(TObject*) {
  if (!CheckBox1->GetChecked()) SetSpecialHeading(Edit66->GetText());
}

void TForm1::Edit67Change(TObject*) {
  if (CheckBox1->GetChecked()) SetSpecialHeading(Edit67->GetText());
}

void TForm1::TabSheet1Show(TObject* Sender) {
  CheckBox1Click(Sender);
  if (!Tabrix1->GetEnabled()) ShowMessage(kNoRaceOpen);
}
