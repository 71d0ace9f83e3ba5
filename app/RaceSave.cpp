// Save Race: the window's race written into the race file as one transaction, and the way out
// when it cannot be: saving the race to another file, or going on without saving.
#include "app/EntryColumns.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "app/RaceContents.h"
#include "app/RaceDatabase.h"
#include "app/SaveProblem.h"
#include "platform/controls/Application.h"
#include "platform/controls/MessageBox.h"
#include "platform/system/Exceptions.h"

void TForm1::Button1Click(TObject*) { SaveRaceOrOfferWayOut(nullptr); }

bool TForm1::SaveRaceOrOfferWayOut(const char* GoOnWithoutSaving) {
  AnsiString failure = SaveRace();
  while (!failure.empty()) {
    AnsiString text = failure;
    uint32_t buttons = MB_YESNO;
    if (GoOnWithoutSaving != nullptr) {
      text +=
          "\n\nWith \"" + AnsiString(GoOnWithoutSaving) + "\", what was typed since the race was last saved is lost.";
      buttons = MB_YESNOCANCEL;
    }
    const int answer =
        ShowMessageBox(text, kProgramName, buttons | MB_ICONERROR,
                       {"Save Elsewhere...", GoOnWithoutSaving != nullptr ? GoOnWithoutSaving : "Not Now", ""});
    if (answer == IDNO && GoOnWithoutSaving != nullptr) return true;
    // A cancelled choice of the other file stays, as any doubt does: nothing is lost by staying.
    if (answer != IDYES || !SaveDialog2->Execute()) return false;
    failure = SaveRaceElsewhere(SaveDialog2->GetFileName());
  }
  return true;
}

AnsiString TForm1::SaveRaceElsewhere(const AnsiString& Path) {
  const AnsiString failure = CreateRaceFileFromTemplate(Path);
  if (!failure.empty()) return failure;
  // From now on the race lives in the other file.
  SelectRaceFile(Path);
  return SaveRaceFile(Path);
}

AnsiString TForm1::SaveRace() {
  if (RaceFileName.empty()) {
    if (!SaveDialog1->Execute()) return "";
    const AnsiString failure = CreateRaceFileFromTemplate(SaveDialog1->GetFileName());
    if (!failure.empty()) return failure;
    SelectRaceFile(SaveDialog1->GetFileName());
  }
  return SaveRaceFile(RaceFileName);
}

AnsiString TForm1::SaveRaceFile(const AnsiString& Path) {
  try {
    RememberLastRace(Path);
  } catch (const EFCreateError& error) {
    return "The race could not be saved: the record of the race saved last could not be written (" + error.Message +
           ").\nNothing was saved: the race file still holds the race as it was last saved. The race in this window "
           "is kept as it is.\nMake the program's folder writable and save again.";
  }
  if (Form2 != nullptr) {
    Form2->ProgressBar1->SetPosition(0);
    Form2->Show();
  }
  if (Application != nullptr) Application->ProcessMessages();
  AnsiString failure;
  {
    TRaceDatabase database(Path);
    if (database.IsOpen()) {
      const bool committed = WriteRaceInTransaction(database);
      if (database.GetFirstErrorCode() != 0) {
        failure = DescribeSaveProblem({Path, database.GetFirstErrorCode(), database.GetFirstError(),
                                       !committed || database.GetChangedRows() == 0});
      }
    } else {
      failure = DescribeSaveProblem({Path, database.GetOpenErrorCode(), database.GetOpenError(), true});
    }
  }
  if (Form2 != nullptr) Form2->Hide();
  return failure;
}

bool TForm1::WriteRaceInTransaction(TRaceDatabase& Database) {
  // One transaction around the statements: the file is written once instead of once per
  // statement, and a failure that ends the transaction leaves the race as last saved.
  if (!Database.Exec("BEGIN", IgnoreRowsCallback, nullptr)) return false;
  if (WriteRace(Database) && Database.Exec("COMMIT", IgnoreRowsCallback, nullptr)) return true;
  if (Database.InTransaction()) Database.Exec("ROLLBACK", IgnoreRowsCallback, nullptr);
  return false;
}

bool TForm1::WriteRace(TRaceDatabase& Database) {
  // A statement that fails (a table without a column) changes nothing and the others still run;
  // one whose failure ended the transaction (a full disk) stops the save, since every statement
  // after it would be written on its own beside the old race.
  const auto run = [&](const AnsiString& Sql) {
    return Database.Exec(Sql, IgnoreRowsCallback, nullptr) || Database.InTransaction();
  };
  // A race file made from an older template ends before the grid's last runner row: the rows it
  // lacks are added first, so that every runner the grid took is kept.
  const AnsiString runnerRows = "WITH RECURSIVE entry(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM entry WHERE n < " +
                                std::to_string(kLastRunnerRow) + ")";
  if (!run("INSERT INTO runners (idx) " + runnerRows +
           " SELECT n FROM entry WHERE NOT EXISTS (SELECT 1 FROM runners WHERE idx = n)")) {
    return false;
  }
  for (int row = 1; row <= kLastRunnerRow; ++row) {
    if (Form2 != nullptr) Form2->ProgressBar1->StepIt();
    AnsiString sql = "UPDATE runners SET col_1='" + SqlQuoted(CellText(1, row));
    for (int col = 2; col <= kLastStoredColumn; ++col) {
      sql += "', col_" + std::to_string(col) + "='" + SqlQuoted(CellText(col, row));
    }
    if (!run(sql + "' WHERE idx=" + std::to_string(row))) return false;
  }
  if (!run("UPDATE html SET value='" + SqlQuoted(Memo2->GetText()) + "' WHERE name='header'") ||
      !run("UPDATE html SET value='" + SqlQuoted(Memo3->GetText()) + "' WHERE name='footer'")) {
    return false;
  }
  for (const TDivisionRow* rows : {MaleDivisions, FemaleDivisions}) {
    for (int i = 0; i < kDivisionRows; ++i) {
      const TDivisionRow& division = rows[i];
      if (!run("UPDATE divisions SET begin_age='" + SqlQuoted(division.BeginAge->GetText()) + "',end_age='" +
               SqlQuoted(division.EndAge->GetText()) + "',label='" + SqlQuoted(division.Label->GetText()) +
               "' WHERE idx=" + std::to_string(division.RaceFileIndex))) {
        return false;
      }
    }
  }
  const TCheckBox* doRace[] = {CheckBox2, CheckBox3, CheckBox4};
  const TEdit* special[] = {Edit66, Edit67, Edit68};
  const TEdit* title[] = {Edit63, Edit64, Edit65};
  for (int race = 0; race < kRaceCount; ++race) {
    if (!run("UPDATE raceinfo SET do_race='" + AnsiString(doRace[race]->GetChecked() ? "Y" : "N") + "',special_col='" +
             SqlQuoted(special[race]->GetText()) + "',race_title='" + SqlQuoted(title[race]->GetText()) +
             "' WHERE idx=" + std::to_string(race + 1))) {
      return false;
    }
  }
  return true;
}

int TForm1::IgnoreRowsCallback(void*, int, char**, char**) { return 0; }
