// Save Race: the window's race written into the race file as one transaction, and the way out
// when it cannot be: saving the race to another file, or going on without saving. What another
// program changed in the file since this window read or saved it is replaced only when the
// organiser chooses so.
#include <algorithm>
#include <array>
#include <vector>

#include "app/EntryColumns.h"
#include "app/FilePaths.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "app/RaceChanges.h"
#include "app/RaceContents.h"
#include "app/RaceDatabase.h"
#include "app/RaceRowWriter.h"
#include "app/SaveProblem.h"
#include "platform/controls/Application.h"
#include "platform/controls/MessageBox.h"

void TForm1::Button1Click(TObject*) { SaveRaceOrOfferWayOut(nullptr); }

bool TForm1::SaveRaceOrOfferWayOut(const char* GoOnWithoutSaving) {
  TSaveOutcome outcome = SaveRace();
  while (!outcome.Failure.empty() || !outcome.ChangedElsewhere.empty()) {
    const bool changedElsewhere = !outcome.ChangedElsewhere.empty();
    // Both boxes: Yes saves elsewhere; No takes the step that follows without saving, or, in the
    // box of Save Race itself about changes made elsewhere, replaces them; Cancel stays.
    const int answer = changedElsewhere ? AskAboutChangesElsewhere(outcome.ChangedElsewhere, GoOnWithoutSaving)
                                        : AskAfterFailedSave(outcome.Failure, GoOnWithoutSaving);
    if (answer == IDNO && GoOnWithoutSaving != nullptr) return true;
    if (answer == IDNO && changedElsewhere) {
      outcome = SaveRaceFile(RaceFileName, true);
      continue;
    }
    // A cancelled choice of the other file stays, as any doubt does: nothing is lost by staying.
    if (answer != IDYES || !SaveDialog2->Execute()) return false;
    outcome = SaveRaceElsewhere(SaveDialog2->GetFileName());
  }
  return true;
}

int TForm1::AskAfterFailedSave(const AnsiString& Failure, const char* GoOnWithoutSaving) {
  AnsiString text = Failure;
  uint32_t buttons = MB_YESNO;
  if (GoOnWithoutSaving != nullptr) {
    text += "\n\n" + LostWith(GoOnWithoutSaving);
    buttons = MB_YESNOCANCEL;
  }
  return ShowMessageBox(text, kProgramName, buttons | MB_ICONERROR,
                        {"Save Elsewhere...", GoOnWithoutSaving != nullptr ? GoOnWithoutSaving : "Not Now", ""});
}

int TForm1::AskAboutChangesElsewhere(const AnsiString& Changes, const char* GoOnWithoutSaving) {
  AnsiString text = "Since this window read the race file \"" + RaceFileName +
                    "\" or last saved it, another program, or this program in another window, changed " + Changes +
                    ".\nSaving this window's race would replace those changes.\n\n";
  if (GoOnWithoutSaving == nullptr) {
    text +=
        "Save the race to another file, replace their changes with what this window shows, or go back to the "
        "window without saving.";
  } else {
    text +=
        "Save the race to another file, or go back to the window without saving, where Save Race may replace "
        "their changes. " +
        LostWith(GoOnWithoutSaving);
  }
  // The keys that answer a box at once, Enter and Escape, lose nothing: only a click replaces.
  return ShowMessageBox(
      text, kProgramName, MB_YESNOCANCEL | MB_ICONWARNING,
      {"Save Elsewhere...", GoOnWithoutSaving != nullptr ? GoOnWithoutSaving : "Replace Their Changes", "Go Back"});
}

AnsiString TForm1::LostWith(const char* GoOnWithoutSaving) {
  return "With \"" + AnsiString(GoOnWithoutSaving) + "\", what was typed since the race was last saved is lost.";
}

TSaveOutcome TForm1::SaveRaceElsewhere(const AnsiString& Path) {
  TRaceContents contents;
  const AnsiString failure = CreateRaceFileFromTemplate(Path, contents);
  if (!failure.empty()) return {failure, ""};
  // From now on the race lives in the other file.
  SelectRaceFile(Path, contents);
  return SaveRaceFile(Path);
}

TSaveOutcome TForm1::SaveRace() {
  if (RaceFileName.empty()) {
    if (!SaveDialog1->Execute()) return {};
    TRaceContents contents;
    const AnsiString failure = CreateRaceFileFromTemplate(SaveDialog1->GetFileName(), contents);
    if (!failure.empty()) return {failure, ""};
    SelectRaceFile(SaveDialog1->GetFileName(), contents);
  }
  return SaveRaceFile(RaceFileName);
}

TSaveOutcome TForm1::SaveRaceFile(const AnsiString& Path, bool ReplaceChangesElsewhere) {
  const AnsiString recordFailure = RememberLastRace(Path);
  if (Form2 != nullptr) Form2->ShowSaving();
  // Input that came with the click runs before the race is read from the window.
  if (Application != nullptr) Application->ProcessMessages();
  const TSaveOutcome outcome = WriteRaceFile(Path, ReplaceChangesElsewhere);
  if (Form2 != nullptr) Form2->Hide();
  if (!outcome.Failure.empty() || !outcome.ChangedElsewhere.empty()) return outcome;
  if (!recordFailure.empty() && !FLastRaceRecordFailing) {
    ReportFailure("The race was saved in \"" + Path +
                  "\", but the record of the race saved last could not be written (" + recordFailure +
                  "): the next start will not open this race by itself.");
  }
  FLastRaceRecordFailing = !recordFailure.empty();
  return outcome;
}

TSaveOutcome TForm1::WriteRaceFile(const AnsiString& Path, bool ReplaceChangesElsewhere) {
  TRaceDatabase database(Path);
  if (!database.IsOpen()) {
    return {DescribeSaveProblem({Path, database.GetOpenErrorCode(), database.GetOpenError(), true}), ""};
  }
  // The file is taken for the save before anything is written, in one short wait for another
  // program that holds it: a file that stays busy gets nothing of the save, and one taken is the
  // save's alone until its commit, so that the file holds the whole save or the one before.
  database.SetWaiting([&] { WaitForRaceFile(Path); });
  const bool taken = database.Run("BEGIN EXCLUSIVE");
  database.SetWaiting(nullptr);
  if (EndWaitForRaceFile() && Form2 != nullptr) Form2->ShowSaving();
  if (!taken) return {DescribeSaveProblem({Path, database.GetLastErrorCode(), database.GetLastError(), true}), ""};
  const TRaceContents race = RaceInWindow();
  // What another program changed since this window read or saved the file is replaced only when
  // the organiser chose so. A file whose tables cannot be read is written as far as it can be.
  TRaceContents now;
  if (!ReplaceChangesElsewhere && FRaceAsKept && ReadRaceRows(database, now).empty()) {
    const AnsiString changes = ChangesElsewhere(*FRaceAsKept, now, race);
    if (!changes.empty()) {
      database.Run("ROLLBACK");
      return {"", changes};
    }
  }
  const auto failed = [&]() -> TSaveOutcome {
    const AnsiString failure = DescribeSaveProblem({Path, database.GetLastErrorCode(), database.GetLastError(), true});
    if (database.InTransaction()) database.Run("ROLLBACK");
    return {failure, ""};
  };
  TRaceRowWriter rows(database);
  if (!WriteRace(rows, race)) return failed();
  // What the file holds once the race is in it, read before anyone else may change it. A table the
  // save could not write whole may not be readable either: then the next save checks nothing.
  TRaceContents saved;
  const bool savedKnown = ReadRaceRows(database, saved).empty();
  if (!database.Run("COMMIT")) return failed();
  FRaceAsKept = savedKnown ? std::optional(std::move(saved)) : std::nullopt;
  if (database.GetFirstErrorCode() == 0) return {};
  return {DescribeSaveProblem({Path, database.GetFirstErrorCode(), database.GetFirstError(), !rows.GetChangedAny()}),
          ""};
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

TRaceContents TForm1::RaceInWindow() {
  TRaceContents race;
  for (int row = 1; row <= kLastRunnerRow; ++row) {
    std::vector<AnsiString>& texts = race.Runners[row];
    for (int col = 1; col <= kLastStoredColumn; ++col) texts.push_back(CellText(col, row));
  }
  race.Header = Memo2->GetText();
  race.Footer = Memo3->GetText();
  for (const TDivisionRow* rows : {MaleDivisions, FemaleDivisions}) {
    for (int i = 0; i < kDivisionRows; ++i) {
      const TDivisionRow& division = rows[i];
      race.Divisions[division.RaceFileIndex] = {division.BeginAge->GetText(), division.EndAge->GetText(),
                                                division.Label->GetText()};
    }
  }
  const TCheckBox* doRace[] = {CheckBox2, CheckBox3, CheckBox4};
  const TEdit* special[] = {Edit66, Edit67, Edit68};
  const TEdit* title[] = {Edit63, Edit64, Edit65};
  for (int i = 0; i < kRaceCount; ++i) {
    race.Races[i] = TRaceContents::TRace{doRace[i]->GetChecked(), special[i]->GetText(), title[i]->GetText()};
  }
  return race;
}

bool TForm1::WriteRace(TRaceRowWriter& Rows, const TRaceContents& Race) {
  std::array<AnsiString, kLastStoredColumn + 1> runner;
  for (const auto& [row, texts] : Race.Runners) {
    if (Form2 != nullptr) Form2->ProgressBar1->StepIt();
    runner[0] = std::to_string(row);
    std::copy(texts.begin(), texts.end(), runner.begin() + 1);
    if (!Rows.Write(kRunnersTable, runner)) return false;
  }
  if (!Rows.Write(kHtmlTable, std::array<AnsiString, 2>{"header", *Race.Header}) ||
      !Rows.Write(kHtmlTable, std::array<AnsiString, 2>{"footer", *Race.Footer})) {
    return false;
  }
  for (const auto& [number, texts] : Race.Divisions) {
    if (!Rows.Write(kDivisionsTable, std::array<AnsiString, 4>{std::to_string(number), texts[0], texts[1], texts[2]})) {
      return false;
    }
  }
  for (int race = 0; race < kRaceCount; ++race) {
    const TRaceContents::TRace& info = *Race.Races[race];
    if (!Rows.Write(kRaceInfoTable, std::array<AnsiString, 4>{std::to_string(race + 1), info.DoRace ? "Y" : "N",
                                                              info.SpecialName, info.Title})) {
      return false;
    }
  }
  return true;
}
