// Race files: New Race, Open Race and Save Race, and the record of the race saved last.
#include <filesystem>

#include "app/EntryColumns.h"
#include "app/FilePaths.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "app/RaceContents.h"
#include "app/RaceDatabase.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Application.h"
#include "platform/controls/MessageBox.h"

namespace {

void ReportFailure(const AnsiString& Message) {
  ShowMessageBox(Message, Application != nullptr ? Application->GetTitle() : AnsiString(kProgramName),
                 MB_OK | MB_ICONERROR);
}

}  // namespace

AnsiString TForm1::TemplatePath() const { return FProgramFolder + "/running.dbxx"; }

AnsiString TForm1::LastRacePath() const { return FProgramFolder + "/last_race.txt"; }

bool TForm1::CreateRaceFileFromTemplate(const AnsiString& Path) {
  std::error_code error;
  // An existing file (its overwrite was confirmed) stays as it is and becomes the race file.
  if (std::filesystem::exists(Path, error)) return true;
  const AnsiString folder = ExtractFileDir(Path);
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    ReportFailure("The new race file \"" + Path + "\" could not be made: the folder \"" + folder +
                  "\" does not exist.");
    return false;
  }
  if (!std::filesystem::copy_file(TemplatePath(), Path, std::filesystem::copy_options::none, error)) {
    ReportFailure("The new race file could not be made from the template \"" + TemplatePath() +
                  "\": " + error.message());
    return false;
  }
  return true;
}

void TForm1::StartDialogsIn(const AnsiString& RacePath) {
  const AnsiString folder = ExtractFileDir(RacePath);
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return;
  SaveDialog1->SetInitialDir(folder);
  OpenDialog1->SetInitialDir(folder);
}

void TForm1::SelectRaceFile(const AnsiString& Path) {
  RaceFileName = Path;
  StartDialogsIn(Path);
  StaticText1->SetCaption(ExtractFileName(RaceFileName));
  SetCaption(AnsiString(kProgramName) + " - " + RaceFileName);
}

void TForm1::RememberLastRace() {
  Memo4->GetLines()->Clear();
  Memo4->GetLines()->Add(RaceFileName);
  Memo4->GetLines()->SaveToFile(LastRacePath());
  Memo4->GetLines()->Clear();
}

void TForm1::Button4Click(TObject*) {
  if (!SaveDialog1->Execute()) return;
  if (!CreateRaceFileFromTemplate(SaveDialog1->GetFileName())) return;
  Tabrix1->SetEnabled(true);
  SelectRaceFile(SaveDialog1->GetFileName());
  LayOutEntryGrid();
}

void TForm1::Button5Click(TObject*) {
  if (!OpeningLastRace && !OpenDialog1->Execute()) return;
  const AnsiString path = OpeningLastRace ? RaceFileName : OpenDialog1->GetFileName();
  // The file is read whole before anything changes: a file that cannot be read leaves the race
  // that was open as it was, so no later save writes the window over a race it never showed.
  TRaceContents race;
  const AnsiString failure = ReadRaceFile(path, race);
  if (!failure.empty()) {
    // At start-up a remembered race that cannot be read is left closed, without a word.
    if (OpeningLastRace) {
      RaceFileName = "";
    } else {
      ReportFailure(failure);
    }
    return;
  }
  Tabrix1->SetEnabled(true);
  LayOutEntryGrid();
  SelectRaceFile(path);
  ShowRace(race);
}

void TForm1::Button1Click(TObject*) { SaveRace(); }

bool TForm1::SaveRace() {
  if (RaceFileName.empty()) {
    if (!SaveDialog1->Execute()) return true;
    if (!CreateRaceFileFromTemplate(SaveDialog1->GetFileName())) return false;
    SelectRaceFile(SaveDialog1->GetFileName());
  }
  RememberLastRace();
  if (Form2 != nullptr) {
    Form2->ProgressBar1->SetPosition(0);
    Form2->Show();
  }
  if (Application != nullptr) Application->ProcessMessages();
  AnsiString failure;
  {
    TRaceDatabase database(RaceFileName);
    if (database.IsOpen()) {
      SaveRaceTo(database);
      failure = database.GetFirstError();
    } else {
      failure = "The race file \"" + RaceFileName + "\" could not be opened: " + database.GetOpenError();
    }
  }
  if (Form2 != nullptr) Form2->Hide();
  if (failure.empty()) return true;
  ReportFailure("The race was not saved completely.\n" + failure);
  return false;
}

void TForm1::SaveRaceTo(TRaceDatabase& Database) {
  // One transaction around the statements: each one still runs by itself, and one that fails
  // does not stop the others, but the file is written once instead of once per statement.
  Database.Exec("BEGIN", IgnoreRowsCallback, nullptr);
  // A race file made from an older template ends before the grid's last runner row: the rows it
  // lacks are added first, so that every runner the grid took is kept.
  const AnsiString runnerRows = "WITH RECURSIVE entry(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM entry WHERE n < " +
                                std::to_string(kLastRunnerRow) + ")";
  Database.Exec("INSERT INTO runners (idx) " + runnerRows +
                    " SELECT n FROM entry WHERE NOT EXISTS (SELECT 1 FROM runners WHERE idx = n)",
                IgnoreRowsCallback, nullptr);
  for (int row = 1; row <= kLastRunnerRow; ++row) {
    if (Form2 != nullptr) Form2->ProgressBar1->StepIt();
    AnsiString sql = "UPDATE runners SET col_1='" + SqlQuoted(CellText(1, row));
    for (int col = 2; col <= kLastStoredColumn; ++col) {
      sql += "', col_" + std::to_string(col) + "='" + SqlQuoted(CellText(col, row));
    }
    sql += "' WHERE idx=" + std::to_string(row);
    Database.Exec(sql, IgnoreRowsCallback, nullptr);
  }
  Database.Exec("UPDATE html SET value='" + SqlQuoted(Memo2->GetText()) + "' WHERE name='header'", IgnoreRowsCallback,
                nullptr);
  Database.Exec("UPDATE html SET value='" + SqlQuoted(Memo3->GetText()) + "' WHERE name='footer'", IgnoreRowsCallback,
                nullptr);
  for (const TDivisionRow* rows : {MaleDivisions, FemaleDivisions}) {
    for (int i = 0; i < kDivisionRows; ++i) {
      const TDivisionRow& division = rows[i];
      Database.Exec("UPDATE divisions SET begin_age='" + SqlQuoted(division.BeginAge->GetText()) + "',end_age='" +
                        SqlQuoted(division.EndAge->GetText()) + "',label='" + SqlQuoted(division.Label->GetText()) +
                        "' WHERE idx=" + std::to_string(division.RaceFileIndex),
                    IgnoreRowsCallback, nullptr);
    }
  }
  const TCheckBox* doRace[] = {CheckBox2, CheckBox3, CheckBox4};
  const TEdit* special[] = {Edit66, Edit67, Edit68};
  const TEdit* title[] = {Edit63, Edit64, Edit65};
  for (int race = 0; race < kRaceCount; ++race) {
    Database.Exec("UPDATE raceinfo SET do_race='" + AnsiString(doRace[race]->GetChecked() ? "Y" : "N") +
                      "',special_col='" + SqlQuoted(special[race]->GetText()) + "',race_title='" +
                      SqlQuoted(title[race]->GetText()) + "' WHERE idx=" + std::to_string(race + 1),
                  IgnoreRowsCallback, nullptr);
  }
  Database.Exec("COMMIT", IgnoreRowsCallback, nullptr);
}

void TForm1::ShowRace(const TRaceContents& Race) {
  for (const auto& [row, texts] : Race.Runners) {
    if (row >= Tabrix1->GetRowCount()) continue;
    for (size_t i = 0; i < texts.size(); ++i) SetCellText(static_cast<int>(i) + 1, row, texts[i]);
  }
  if (Race.Header) Memo2->SetText(*Race.Header);
  if (Race.Footer) Memo3->SetText(*Race.Footer);
  for (const TDivisionRow* rows : {MaleDivisions, FemaleDivisions}) {
    for (int i = 0; i < kDivisionRows; ++i) {
      const auto division = Race.Divisions.find(rows[i].RaceFileIndex);
      if (division == Race.Divisions.end()) continue;
      rows[i].BeginAge->SetText(division->second[0]);
      rows[i].EndAge->SetText(division->second[1]);
      rows[i].Label->SetText(division->second[2]);
    }
  }
  TCheckBox* doRace[] = {CheckBox2, CheckBox3, CheckBox4};
  TEdit* title[] = {Edit63, Edit64, Edit65};
  TEdit* special[] = {Edit66, Edit67, Edit68};
  for (int race = 0; race < kRaceCount; ++race) {
    if (!Race.Races[race]) continue;
    doRace[race]->SetChecked(Race.Races[race]->DoRace);
    title[race]->SetText(Race.Races[race]->Title);
    // A changed special name refreshes the entry table's heading through its change handler.
    special[race]->SetText(Race.Races[race]->SpecialName);
  }
}

int TForm1::IgnoreRowsCallback(void*, int, char**, char**) { return 0; }
