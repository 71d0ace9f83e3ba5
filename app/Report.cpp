// "Generate Report": times in seconds, combined times and age groups in the entry table, then for
// each race run a ranking sort, "DNF" marks and its results page, and last the index page.
#include <algorithm>
#include <vector>

#include "app/DivisionTable.h"
#include "app/EntryColumns.h"
#include "app/Form1.h"
#include "app/KeptGridView.h"
#include "app/TimeArithmetic.h"
#include "grid/core/DrawingHold.h"
#include "grid/core/FormulaPause.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/MessageBox.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/ScopeGuards.h"
#include "platform/system/TextConvert.h"

namespace {

constexpr const char* kNotFinished = "DNF";
// A bib that enters the runner without timing them.
constexpr const char* kUntimedBib = "8888";
constexpr const char* kBlockEnd = "@@@@@@@@@@@@@@@@";

}  // namespace

// Where one of the two single races lies in the entry table. A runner with a bib but no time gets
// the race's placeholder time, which ranks after every real finisher and is then marked "DNF".
struct TSingleRace {
  const char* Label;
  int BibColumn;
  int TimeColumn;
  int SecondsColumn;
  const char* Placeholder;
  const char* PageSuffix;
};

namespace {

constexpr TSingleRace kFiveK{"5K",       kFiveKBibColumn,   kFiveKTimeColumn, kFiveKSecondsColumn,
                             "05:05:05", "-5k_results.html"};
constexpr TSingleRace kTenK{"10K",      kTenKBibColumn,     kTenKTimeColumn, kTenKSecondsColumn,
                            "10:10:10", "-10k_results.html"};

}  // namespace

// A runner's entry in one race: the bib, and the time once an earlier report's "DNF" is undone
// and a missing time has the race's placeholder.
struct TRaceEntry {
  AnsiString Bib;
  AnsiString Time;
};

// The grid's values in the columns the report writes, row by row, and its sort settings.
struct TReportedGrid {
  std::vector<Variant> Values;
  int SortColumn;
  bool SortDescending;
};

void TForm1::Button3Click(TObject*) {
  // The grid as designed lacks the report's columns: there is no race to report on.
  if (!Tabrix1->GetEnabled()) {
    ShowMessage(kNoRaceOpen);
    return;
  }
  // Goes last, once the grid draws again: the sorts moved the view with the current cell.
  const TKeptGridView view(*Tabrix1);
  const TReportedGrid before = KeepReportedGrid();
  // The report writes thousands of cells: the grid refits, repaints and recalculates its formulas
  // once, when the report is done or has failed, instead of after every cell.
  const TDrawingHold hold(*Tabrix1, TDrawingHold::rsRefit);
  const TFormulaPause formulas(*Tabrix1);
  try {
    GenerateReport();
  } catch (...) {
    // Half a report would leave placeholder times that look real and are saved with the race.
    RestoreReportedGrid(before);
    throw;
  }
}

TReportedGrid TForm1::KeepReportedGrid() {
  TReportedGrid kept{{}, Tabrix1->GetSortColumn(), Tabrix1->GetSortDescending()};
  // The grid's designed shape lacks the last report columns.
  const int lastColumn = std::min(kEntryOrderColumn, Tabrix1->GetColCount() - 1);
  for (int row = 1; row < Tabrix1->GetRowCount(); ++row) {
    for (int col = kAgeGroupColumn; col <= lastColumn; ++col) {
      const TTabrixCell* cell = Tabrix1->ReadCell(col, row);
      kept.Values.push_back(cell != nullptr ? cell->GetValue() : Variant());
    }
  }
  return kept;
}

void TForm1::RestoreReportedGrid(const TReportedGrid& Kept) {
  // Before its first sort the report numbers every row in the entry-order column, so sorting on
  // it puts each row back where it stood at the click. A grid without that column was never sorted.
  if (kEntryOrderColumn < Tabrix1->GetColCount()) SortEntryGrid(kEntryOrderColumn);
  const int lastColumn = std::min(kEntryOrderColumn, Tabrix1->GetColCount() - 1);
  auto value = Kept.Values.begin();
  for (int row = 1; row < Tabrix1->GetRowCount(); ++row) {
    for (int col = kAgeGroupColumn; col <= lastColumn; ++col, ++value) {
      if (VarIsEmpty(*value)) {
        EmptyCell(col, row);
      } else {
        Tabrix1->GetCells(col, row)->SetValue(*value);
      }
    }
  }
  Tabrix1->SetSortColumn(Kept.SortColumn);
  Tabrix1->SetSortDescending(Kept.SortDescending);
}

void TForm1::GenerateReport() {
  // The pages link to each other: they replace the old ones together once all are written, so
  // that a report that fails part-way leaves the old pages, which still match. They are not waited
  // onto the disk: the race file makes them again, and the wait would cost more than the report.
  TFileReplacementSet pages(TReplacementFlush::rfRenameOnly);
  const TScopedValue<TFileReplacementSet*> collecting(FReportPages, &pages);
  Memo4->GetLines()->Clear();
  const int rowCount = Tabrix1->GetRowCount();
  NumberEntryRows(rowCount);
  // Each runner's times come from that runner's row alone, so one pass over the rows prepares
  // them all, reading every cell once.
  for (int row = 1; row < rowCount; ++row) PrepareRaceTimes(row);
  ComputeAgeGroups(rowCount);
  if (CheckBox4->GetChecked()) ReportCombinedRace();
  if (CheckBox3->GetChecked()) ReportSingleRace(kTenK, Edit64->GetText(), Edit67->GetText());
  if (CheckBox2->GetChecked()) ReportSingleRace(kFiveK, Edit63->GetText(), Edit66->GetText());
  EmptyPlaceholders(rowCount);
  SortEntryGrid(kEntryOrderColumn);
  WriteIndexPage();
  pages.Commit();
  CppWebBrowser1->Navigate(IndexPagePath());
  PageControl1->SetActivePage(TabSheet2);
}

void TForm1::NumberEntryRows(int RowCount) {
  for (int row = 1; row < RowCount; ++row) Tabrix1->GetCells(kEntryOrderColumn, row)->SetValue(Variant(row));
}

AnsiString TForm1::TextWithoutMark(int ACol, int ARow) {
  const AnsiString text = CellText(ACol, ARow);
  if (text != kNotFinished) return text;
  EmptyCell(ACol, ARow);
  return AnsiString();
}

TRaceEntry TForm1::ReadRaceEntry(const TSingleRace& Race, int ARow) {
  TRaceEntry entry{CellText(Race.BibColumn, ARow), TextWithoutMark(Race.TimeColumn, ARow)};
  if (!entry.Bib.empty() && entry.Time.empty()) {
    SetCellText(Race.TimeColumn, ARow, Race.Placeholder);
    entry.Time = Race.Placeholder;
  }
  return entry;
}

int64_t TForm1::RaceSeconds(const TSingleRace& Race, const TRaceEntry& Entry, int ARow) {
  // A key left in place from an earlier report would still rank and list a runner whose bib was
  // removed since.
  if (Entry.Bib.empty() || Entry.Bib == kUntimedBib) {
    EmptyCell(Race.SecondsColumn, ARow);
    return 0;
  }
  const int64_t seconds = RunnerNumber(Entry.Time, Race.TimeColumn, ARow, TimeToSeconds);
  Tabrix1->GetCells(Race.SecondsColumn, ARow)->SetValue(Variant(static_cast<long long>(seconds)));
  return seconds;
}

void TForm1::PrepareRaceTimes(int ARow) {
  TextWithoutMark(kCombinedTimeColumn, ARow);
  const TRaceEntry tenK = ReadRaceEntry(kTenK, ARow);
  const TRaceEntry fiveK = ReadRaceEntry(kFiveK, ARow);
  const int64_t fiveKSeconds = RaceSeconds(kFiveK, fiveK, ARow);
  const int64_t tenKSeconds = RaceSeconds(kTenK, tenK, ARow);
  if (fiveKSeconds >= 1 && tenKSeconds >= 1) {
    const int64_t combined = fiveKSeconds + tenKSeconds;
    Tabrix1->GetCells(kCombinedSecondsColumn, ARow)->SetValue(Variant(static_cast<long long>(combined)));
    // A placeholder only ranks the runner in the 15K, which marks them "DNF": a combined time
    // made of one would be saved as a time the runner never ran.
    if (fiveK.Time == kFiveK.Placeholder || tenK.Time == kTenK.Placeholder) {
      EmptyCell(kCombinedTimeColumn, ARow);
    } else {
      SetCellText(kCombinedTimeColumn, ARow, SecondsToTime(combined));
    }
  } else {
    EmptyCell(kCombinedSecondsColumn, ARow);
  }
}

int64_t TForm1::RunnerNumber(const AnsiString& Text, int ACol, int ARow, int64_t (*Convert)(const AnsiString& Text)) {
  try {
    return Convert(Text);
  } catch (const EConvertError& error) {
    throw EConvertError("Row " + IntToStr(ARow) + ", \"" + CellText(kNameColumn, ARow) + "\", " + CellText(ACol, 0) +
                        ": " + error.Message);
  }
}

void TForm1::ComputeAgeGroups(int RowCount) {
  const TDivisionTable male(MaleDivisions, "Male");
  const TDivisionTable female(FemaleDivisions, "Female");
  for (int row = 1; row < RowCount; ++row) {
    const AnsiString age = CellText(kAgeColumn, row);
    if (age.empty()) continue;
    const AnsiString sex = CellText(kSexColumn, row);
    const auto years =
        RunnerNumber(age, kAgeColumn, row, [](const AnsiString& Text) -> int64_t { return StrToInt(Text); });
    const AnsiString label = (sex == "M" ? male : female).LabelOf(static_cast<int>(years));
    if (!label.empty()) SetCellText(kAgeGroupColumn, row, sex + "/" + label);
  }
}

void TForm1::ReportCombinedRace() {
  SortEntryGrid(kCombinedSecondsColumn);
  // The row count is read afresh for every row, as the sort may have changed the grid.
  for (int row = 1; row < Tabrix1->GetRowCount(); ++row) {
    const bool tenKMissing = CellText(kTenK.TimeColumn, row) == kTenK.Placeholder;
    const bool fiveKMissing = CellText(kFiveK.TimeColumn, row) == kFiveK.Placeholder;
    if (tenKMissing || fiveKMissing) SetCellText(kCombinedTimeColumn, row, kNotFinished);
    if (tenKMissing) SetCellText(kTenK.TimeColumn, row, kNotFinished);
    if (fiveKMissing) SetCellText(kFiveK.TimeColumn, row, kNotFinished);
  }
  const AnsiString page = RaceFileName + "-15k_results.html";
  WriteCombinedResults(Edit68->GetText(), kCombinedTimeColumn, "", kCombinedSecondsColumn, Edit65->GetText(), page);
  AddToRaceCode("15K", Edit65->GetText(), page);
}

void TForm1::ReportSingleRace(const TSingleRace& Race, const AnsiString& Title, const AnsiString& SpecialName) {
  SortEntryGrid(Race.SecondsColumn);
  for (int row = 1; row < Tabrix1->GetRowCount(); ++row) {
    if (CellText(Race.TimeColumn, row) == Race.Placeholder) SetCellText(Race.TimeColumn, row, kNotFinished);
  }
  const AnsiString page = RaceFileName + Race.PageSuffix;
  WriteRaceResults(SpecialName, Race.BibColumn, Race.TimeColumn, "", Race.SecondsColumn, Title, page);
  AddToRaceCode(Race.Label, Title, page);
}

void TForm1::EmptyPlaceholders(int RowCount) {
  // Only a race that is run marks its placeholders "DNF"; those of a race not run would be saved
  // as finish times.
  for (int row = 1; row < RowCount; ++row) {
    for (const TSingleRace* race : {&kFiveK, &kTenK}) {
      if (CellText(race->TimeColumn, row) == race->Placeholder) EmptyCell(race->TimeColumn, row);
    }
  }
}

void TForm1::SortEntryGrid(int SortColumn) {
  Tabrix1->SetSortColumn(SortColumn);
  Tabrix1->SetSortDescending(false);
  Tabrix1->Sort();
}

void TForm1::AddToRaceCode(const AnsiString& Label, const AnsiString& Title, const AnsiString& PageFile) {
  TStrings& code = *Memo4->GetLines();
  code.Add(Label);
  code.Add(Title);
  code.Add(PageFile + " ");
  code.Add(Memo1->GetText());
  code.Add(kBlockEnd);
}

void TForm1::SetCellText(int ACol, int ARow, const AnsiString& Text) {
  Tabrix1->GetCells(ACol, ARow)->SetValue(Variant(Text));
}

void TForm1::EmptyCell(int ACol, int ARow) {
  // A cell never written is empty already; reading it must not create it.
  if (TTabrixCell* cell = Tabrix1->ReadCell(ACol, ARow)) cell->SetValue(Variant());
}
