// Race files: New Race, Open Race and Save Race, the record of the race saved last, and the row
// callbacks of the file's queries.
#include <filesystem>
#include <utility>

#include "app/FilePaths.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "app/RaceDatabase.h"
#include "grid/core/TabrixCell.h"
#include "platform/controls/Application.h"
#include "platform/controls/MessageBox.h"

namespace {

constexpr int kSavedRows = 501;
constexpr int kSavedColumns = 10;
constexpr const char* kTitle = "Kestrava Pacevane";

AnsiString Text(char* Value) { return Value != nullptr ? AnsiString(Value) : AnsiString(); }

// The race's number in the race file: 1 for the 5K, 2 for the 10K, 3 for the 15K; 0 for others.
int RaceIndexOf(const AnsiString& Text) {
  if (Text == "1") return 1;
  if (Text == "2") return 2;
  if (Text == "3") return 3;
  return 0;
}

// The whole text as a decimal row number, or -1.
int RowNumberOf(const AnsiString& Text) {
  if (Text.empty() || Text.size() > 9) return -1;
  int value = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

void ReportFailure(const AnsiString& Message) {
  ShowMessageBox(Message, Application != nullptr ? Application->GetTitle() : AnsiString(kTitle),
                 MB_OK | MB_ICONERROR);
}

}  // namespace

AnsiString TForm1::TemplatePath() const { return FProgramFolder + "/running.dbxx"; }

AnsiString TForm1::LastRacePath() const { return FProgramFolder + "/last_race.txt"; }

void TForm1::CreateRaceFileFromTemplate(const AnsiString& Path) {
  std::error_code error;
  // An existing file (its overwrite was confirmed) stays as it is and becomes the race file.
  if (std::filesystem::exists(Path, error)) return;
  if (!std::filesystem::copy_file(TemplatePath(), Path, std::filesystem::copy_options::none, error)) {
    ReportFailure("The new race file could not be made from the template \"" + TemplatePath() + "\": " +
                  error.message());
  }
}

void TForm1::SelectRaceFile(const AnsiString& Path) {
  RaceFileName = Path;
  StaticText1->SetCaption(ExtractFileName(RaceFileName));
  SetCaption("Kestrava Pacevane - " + RaceFileName);
}

void TForm1::RememberLastRace() {
  Memo4->GetLines()->Clear();
  Memo4->GetLines()->Add(RaceFileName);
  Memo4->GetLines()->SaveToFile(LastRacePath());
  Memo4->GetLines()->Clear();
}

void TForm1::Button4Click(TObject*) {
  if (!SaveDialog1->Execute()) return;
  Tabrix1->SetEnabled(true);
  CreateRaceFileFromTemplate(SaveDialog1->GetFileName());
  SelectRaceFile(SaveDialog1->GetFileName());
  LayOutEntryGrid();
}

void TForm1::Button5Click(TObject*) {
  if (!OpeningLastRace && !OpenDialog1->Execute()) return;
  Tabrix1->SetEnabled(true);
  LayOutEntryGrid();
  SelectRaceFile(OpeningLastRace ? RaceFileName : OpenDialog1->GetFileName());
  TRaceDatabase database(RaceFileName);
  if (!database.IsOpen()) return;
  FRowFailure = nullptr;
  database.Exec("SELECT * FROM runners", LoadRunnersCallback, this);
  database.Exec("SELECT * FROM html", LoadHtmlCallback, this);
  database.Exec("SELECT * FROM divisions", LoadDivisionsCallback, this);
  database.Exec("SELECT * FROM raceinfo", LoadRaceInfoCallback, this);
  if (FRowFailure) std::rethrow_exception(std::exchange(FRowFailure, nullptr));
}

void TForm1::Button1Click(TObject*) {
  if (RaceFileName.empty()) {
    if (!SaveDialog1->Execute()) return;
    CreateRaceFileFromTemplate(SaveDialog1->GetFileName());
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
  if (!failure.empty()) ReportFailure("The race was not saved completely.\n" + failure);
}

void TForm1::SaveRaceTo(TRaceDatabase& Database) {
  // One transaction around the statements: each one still runs by itself, and one that fails
  // does not stop the others, but the file is written once instead of once per statement.
  Database.Exec("BEGIN", IgnoreRowsCallback, nullptr);
  for (int row = 1; row <= kSavedRows; ++row) {
    if (Form2 != nullptr) Form2->ProgressBar1->StepIt();
    AnsiString sql = "UPDATE runners SET col_1='" + SqlQuoted(CellText(1, row));
    for (int col = 2; col <= kSavedColumns; ++col) {
      sql += "', col_" + std::to_string(col) + "='" + SqlQuoted(CellText(col, row));
    }
    sql += "' WHERE idx=" + std::to_string(row);
    Database.Exec(sql, IgnoreRowsCallback, nullptr);
  }
  Database.Exec("UPDATE html SET value='" + SqlQuoted(Memo2->GetText()) + "' WHERE name='header'",
                IgnoreRowsCallback, nullptr);
  Database.Exec("UPDATE html SET value='" + SqlQuoted(Memo3->GetText()) + "' WHERE name='footer'",
                IgnoreRowsCallback, nullptr);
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
  for (int race = 0; race < 3; ++race) {
    Database.Exec("UPDATE raceinfo SET do_race='" + AnsiString(doRace[race]->GetChecked() ? "Y" : "N") +
                      "',special_col='" + SqlQuoted(special[race]->GetText()) + "',race_title='" +
                      SqlQuoted(title[race]->GetText()) + "' WHERE idx=" + std::to_string(race + 1),
                  IgnoreRowsCallback, nullptr);
  }
  Database.Exec("COMMIT", IgnoreRowsCallback, nullptr);
}

// ---------------------------------------------------------------- row callbacks

int TForm1::GuardRow(void* User, const std::function<void(TForm1& Form)>& Work) {
  auto& form = *static_cast<TForm1*>(User);
  try {
    Work(form);
    return 0;
  } catch (...) {
    form.FRowFailure = std::current_exception();
    return 1;
  }
}

int TForm1::LoadRunnersCallback(void* User, int ColumnCount, char** Values, char**) {
  return GuardRow(User, [&](TForm1& form) {
    const int row = RowNumberOf(Text(Values[0]));
    if (row < 1 || row >= form.Tabrix1->GetRowCount()) return;
    for (int col = 1; col < ColumnCount && col < form.Tabrix1->GetColCount(); ++col) {
      form.Tabrix1->GetCells(col, row)->SetValue(Variant(Text(Values[col])));
    }
  });
}

int TForm1::LoadHtmlCallback(void* User, int ColumnCount, char** Values, char**) {
  return GuardRow(User, [&](TForm1& form) {
    if (ColumnCount < 3) return;
    const AnsiString name = Text(Values[1]);
    if (name == "header") form.Memo2->SetText(Text(Values[2]));
    if (name == "footer") form.Memo3->SetText(Text(Values[2]));
  });
}

int TForm1::LoadDivisionsCallback(void* User, int ColumnCount, char** Values, char**) {
  return GuardRow(User, [&](TForm1& form) {
    if (ColumnCount < 5) return;
    const AnsiString index = Text(Values[0]);
    for (TDivisionRow* rows : {form.MaleDivisions, form.FemaleDivisions}) {
      for (int i = 0; i < kDivisionRows; ++i) {
        if (index != std::to_string(rows[i].RaceFileIndex)) continue;
        rows[i].BeginAge->SetText(Text(Values[2]));
        rows[i].EndAge->SetText(Text(Values[3]));
        rows[i].Label->SetText(Text(Values[4]));
      }
    }
  });
}

int TForm1::LoadRaceInfoCallback(void* User, int ColumnCount, char** Values, char**) {
  return GuardRow(User, [&](TForm1& form) {
    const int race = RaceIndexOf(Text(Values[0]));
    if (race == 0 || ColumnCount < 4) return;
    TCheckBox* doRace[] = {form.CheckBox2, form.CheckBox3, form.CheckBox4};
    TEdit* title[] = {form.Edit63, form.Edit64, form.Edit65};
    TEdit* special[] = {form.Edit66, form.Edit67, form.Edit68};
    doRace[race - 1]->SetChecked(Text(Values[1]) == "Y");
    title[race - 1]->SetText(Text(Values[3]));
    special[race - 1]->SetText(Text(Values[2]));
  });
}

int TForm1::IgnoreRowsCallback(void*, int, char**, char**) { return 0; }
