// Recording finish times by bib: "Race #", "Time" and "Store" on the side panel.
#include "app/EntryColumns.h"
#include "app/Form1.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/MessageBox.h"

void TForm1::Edit1KeyPress(TObject*, char16_t& Key) {
  if (Key == u'\r') Edit2->SetFocus();
}

void TForm1::Edit2KeyPress(TObject* Sender, char16_t& Key) {
  if (Key == u'\r') Button2Click(Sender);
}

void TForm1::Button2Click(TObject*) {
  const AnsiString bib = Edit1->GetText();
  bool found = false;
  // An empty "Race #" names no runner: it must not match every row without a bib.
  if (!bib.empty()) {
    for (int row = 1; row <= kLastRunnerRow; ++row) {
      const bool tenK = CheckBox1->GetChecked();
      if (CellText(tenK ? kTenKBibColumn : kFiveKBibColumn, row) != bib) continue;
      found = true;
      Tabrix1->GetCells(tenK ? kTenKTimeColumn : kFiveKTimeColumn, row)->SetValue(Variant(Edit2->GetText()));
    }
  }
  if (!found) {
    ShowMessage("The Race Number Was Not Found!");
    return;
  }
  Edit1->SetText("");
  Edit2->SetText("");
  Edit1->SetFocus();
}
