// Race files: New Race and Open Race, making a race file from the template, and the record of
// the race saved last.
#include <unistd.h>

#include <filesystem>

#include "app/FilePaths.h"
#include "app/Form1.h"
#include "app/RaceContents.h"
#include "platform/controls/MessageBox.h"

namespace {

// Why a file could not be made in the folder, as the organiser can mend it.
AnsiString FolderFault(const AnsiString& Folder, const std::error_code& Error) {
  const AnsiString folder = "the folder \"" + Folder + "\"";
  if (Error == std::errc::read_only_file_system || Error == std::errc::permission_denied ||
      Error == std::errc::operation_not_permitted) {
    return folder + " is read-only. Make it writable, or choose another folder.";
  }
  if (Error == std::errc::no_space_on_device || Error == std::errc::file_too_large) {
    return "the drive of " + folder + " is full. Make room on it, or choose a folder on another drive.";
  }
  return folder + " takes no new file (" + Error.message() + "). Choose another folder.";
}

}  // namespace

AnsiString TForm1::TemplatePath() const { return FDataFolder + "/running.dbxx"; }

AnsiString TForm1::CreateRaceFileFromTemplate(const AnsiString& Path, TRaceContents& Contents) {
  std::error_code error;
  // An existing file (its overwrite was confirmed) stays as it is and becomes the race file, when
  // it is one: a race could never be saved into any other file.
  bool notARaceFile = true;
  if (std::filesystem::exists(Path, error)) {
    const AnsiString fault = ReadAwaitingRaceFile(Path, [&](const std::function<void()>& Waiting) {
      return RaceFileFault(Path, notARaceFile, Contents, Waiting);
    });
    if (fault.empty() || !notARaceFile) return fault;
    return "The file \"" + Path + "\" is not a race file (" + fault + "). Choose another name for the race file.";
  }
  const AnsiString folder = ExtractFileDir(Path);
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    return "The new race file \"" + Path + "\" could not be made: the folder \"" + folder + "\" does not exist.";
  }
  if (!std::filesystem::copy_file(TemplatePath(), Path, std::filesystem::copy_options::none, error)) {
    // A template that can be read leaves the fault with the folder the race was to be made in.
    if (access(TemplatePath().c_str(), R_OK) != 0) {
      return "The new race file could not be made from the template \"" + TemplatePath() + "\": " + error.message();
    }
    return "The new race file \"" + Path + "\" could not be made: " + FolderFault(folder, error);
  }
  // A template that is no race file would leave a race that can never be saved.
  const AnsiString fault = RaceFileFault(Path, notARaceFile, Contents);
  if (fault.empty()) return "";
  std::filesystem::remove(Path, error);
  if (!notARaceFile) return fault;
  return "The new race file could not be made: the template \"" + TemplatePath() + "\" is not a race file (" + fault +
         "). Put the race file template that came with the program back in its place.";
}

void TForm1::ReportFailure(const AnsiString& Message) { ShowMessageBox(Message, kProgramName, MB_OK | MB_ICONERROR); }

void TForm1::StartDialogsIn(const AnsiString& RacePath) {
  const AnsiString folder = ExtractFileDir(RacePath);
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return;
  SaveDialog1->SetInitialDir(folder);
  SaveDialog2->SetInitialDir(folder);
  OpenDialog1->SetInitialDir(folder);
}

void TForm1::SelectRaceFile(const AnsiString& Path, const TRaceContents& AsKept) {
  RaceFileName = Path;
  FRaceAsKept = AsKept;
  StartDialogsIn(Path);
  StaticText1->SetCaption(ExtractFileName(RaceFileName));
  SetCaption(AnsiString(kProgramName) + " - " + RaceFileName);
}

AnsiString TForm1::RememberLastRace(const AnsiString& Path) {
  Memo4->GetLines()->Clear();
  Memo4->GetLines()->Add(Path);
  const AnsiString failure =
      FLastRaceRecord.Write([&](const AnsiString& File) { Memo4->GetLines()->SaveToFile(File); });
  Memo4->GetLines()->Clear();
  return failure;
}

void TForm1::Button4Click(TObject*) {
  if (!SaveDialog1->Execute()) return;
  // The race that is open goes into its file before the window shows the new one.
  if (!RaceFileName.empty() && !SaveRaceOrOfferWayOut("New Race Without Saving")) return;
  TRaceContents contents;
  const AnsiString failure = CreateRaceFileFromTemplate(SaveDialog1->GetFileName(), contents);
  if (!failure.empty()) {
    ReportFailure(failure);
    return;
  }
  Tabrix1->SetEnabled(true);
  SelectRaceFile(SaveDialog1->GetFileName(), contents);
  LayOutEntryGrid();
}

void TForm1::Button5Click(TObject*) {
  if (!OpeningLastRace) {
    if (!OpenDialog1->Execute()) return;
    // Saved before the file is read, so that reopening the same file shows what was typed.
    if (!RaceFileName.empty() && !SaveRaceOrOfferWayOut("Open Without Saving")) return;
  }
  const AnsiString path = OpeningLastRace ? RaceFileName : OpenDialog1->GetFileName();
  // The file is read whole before anything changes: a file that cannot be read leaves the race
  // that was open as it was, so no later save writes the window over a race it never showed.
  TRaceContents race;
  const AnsiString failure = ReadAwaitingRaceFile(
      path, [&](const std::function<void()>& Waiting) { return ReadRaceFile(path, race, Waiting); });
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
  SelectRaceFile(path, race);
  ShowRace(race);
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
