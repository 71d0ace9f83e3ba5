// Save Race: the window's race written into the race file as one transaction, and the way out
// when it cannot be: saving the race to another file, or going on without saving.
#include <array>

#include "app/EntryColumns.h"
#include "app/FilePaths.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "app/RaceContents.h"
#include "app/RaceDatabase.h"
#include "app/RaceRowWriter.h"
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
  return SaveRaceFile(Path, true);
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

AnsiString TForm1::SaveRaceFile(const AnsiString& Path, bool RecordMayFail) {
  AnsiString recordFailure;
  try {
    RememberLastRace(Path);
  } catch (const EStreamError& error) {
    recordFailure = error.Message;
  }
  if (!recordFailure.empty() && !RecordMayFail) {
    return "The race could not be saved: the record of the race saved last could not be written (" + recordFailure +
           ").\nNothing was saved: the race file still holds the race as it was last saved. The race in this window "
           "is kept as it is.\nMake the program's folder writable, or make room on its drive, and save again.";
  }
  if (Form2 != nullptr) Form2->ShowSaving();
  // Input that came with the click runs before the race is read from the window.
  if (Application != nullptr) Application->ProcessMessages();
  const AnsiString failure = WriteRaceFile(Path);
  if (Form2 != nullptr) Form2->Hide();
  if (failure.empty() && !recordFailure.empty()) {
    ReportFailure("The race was saved in \"" + Path +
                  "\", but the record of the race saved last could not be written (" + recordFailure +
                  "): the next start will not open this race by itself.");
  }
  return failure;
}

AnsiString TForm1::WriteRaceFile(const AnsiString& Path) {
  TRaceDatabase database(Path);
  if (!database.IsOpen()) {
    return DescribeSaveProblem({Path, database.GetOpenErrorCode(), database.GetOpenError(), true});
  }
  // The file is taken for the save before anything is written, in one short wait for another
  // program that holds it: a file that stays busy gets nothing of the save, and one taken is the
  // save's alone until its commit, so that the file holds the whole save or the one before.
  database.SetWaiting([&] { WaitForRaceFile(Path); });
  const bool taken = database.Run("BEGIN EXCLUSIVE");
  database.SetWaiting(nullptr);
  if (EndWaitForRaceFile() && Form2 != nullptr) Form2->ShowSaving();
  if (!taken) return DescribeSaveProblem({Path, database.GetLastErrorCode(), database.GetLastError(), true});
  TRaceRowWriter rows(database);
  if (!WriteRace(rows) || !database.Run("COMMIT")) {
    const AnsiString failure = DescribeSaveProblem({Path, database.GetLastErrorCode(), database.GetLastError(), true});
    if (database.InTransaction()) database.Run("ROLLBACK");
    return failure;
  }
  if (database.GetFirstErrorCode() == 0) return "";
  return DescribeSaveProblem({Path, database.GetFirstErrorCode(), database.GetFirstError(), !rows.GetChangedAny()});
}

void TForm1::WaitForRaceFile(const AnsiString& Path) {
  // The window goes on while the file is awaited: it paints, its pages can be chosen and its cells
  // typed in, but nothing that saves, opens or reports a race can start.
  if (!FWaitingForRaceFile) {
    FWaitingForRaceFile = true;
    for (TButton* button : {Button1, Button3, Button4, Button5}) button->SetEnabled(false);
    if (Form2 != nullptr)
      Form2->ShowWaitingFor("another program to let go of the race file \"" + ExtractFileName(Path) + "\"");
  }
  if (Application != nullptr) Application->ProcessMessages();
}

bool TForm1::EndWaitForRaceFile() {
  if (!FWaitingForRaceFile) return false;
  FWaitingForRaceFile = false;
  for (TButton* button : {Button1, Button3, Button4, Button5}) button->SetEnabled(true);
  return true;
}

AnsiString TForm1::ReadAwaitingRaceFile(const AnsiString& Path,
                                        const std::function<AnsiString(const std::function<void()>&)>& Read) {
  const bool gridEnabled = Tabrix1->GetEnabled();
  const AnsiString failure = Read([&] {
    Tabrix1->SetEnabled(false);
    WaitForRaceFile(Path);
  });
  if (EndWaitForRaceFile()) {
    Tabrix1->SetEnabled(gridEnabled);
    if (Form2 != nullptr) Form2->Hide();
  }
  return failure;
}

bool TForm1::WriteRace(TRaceRowWriter& Rows) {
  std::array<AnsiString, kLastStoredColumn + 1> runner;
  for (int row = 1; row <= kLastRunnerRow; ++row) {
    if (Form2 != nullptr) Form2->ProgressBar1->StepIt();
    runner[0] = std::to_string(row);
    for (int col = 1; col <= kLastStoredColumn; ++col) runner[col] = CellText(col, row);
    if (!Rows.Write(kRunnersTable, runner)) return false;
  }
  if (!Rows.Write(kHtmlTable, std::array<AnsiString, 2>{"header", Memo2->GetText()}) ||
      !Rows.Write(kHtmlTable, std::array<AnsiString, 2>{"footer", Memo3->GetText()})) {
    return false;
  }
  for (const TDivisionRow* rows : {MaleDivisions, FemaleDivisions}) {
    for (int i = 0; i < kDivisionRows; ++i) {
      const TDivisionRow& division = rows[i];
      if (!Rows.Write(kDivisionsTable,
                      std::array<AnsiString, 4>{std::to_string(division.RaceFileIndex), division.BeginAge->GetText(),
                                                division.EndAge->GetText(), division.Label->GetText()})) {
        return false;
      }
    }
  }
  const TCheckBox* doRace[] = {CheckBox2, CheckBox3, CheckBox4};
  const TEdit* special[] = {Edit66, Edit67, Edit68};
  const TEdit* title[] = {Edit63, Edit64, Edit65};
  for (int race = 0; race < kRaceCount; ++race) {
    if (!Rows.Write(kRaceInfoTable,
                    std::array<AnsiString, 4>{std::to_string(race + 1), doRace[race]->GetChecked() ? "Y" : "N",
                                              special[race]->GetText(), title[race]->GetText()})) {
      return false;
    }
  }
  return true;
}
