#include "app/Form1.h"

#include "app/FilePaths.h"
#include "platform/controls/Application.h"

AnsiString RaceFileName;
bool OpeningLastRace = false;
TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm1(Owner, ExtractFileDir(Application->GetExeName())) {}

TForm1::TForm1(TComponent* Owner, const AnsiString& ProgramFolder)
    : TForm(Owner),
      FProgramFolder(ProgramFolder),
      FDataFolder(ProgramDataFolder(ProgramFolder)),
      FLastRaceRecord(ProgramFolder, "last_race.txt"),
      FResultsSiteRecord(ProgramFolder, "results_site.txt") {
  CreateControls();
  RaceFileName = "";
  CppWebBrowser2->Navigate(FDataFolder + "/help.html");
  LoadResultsSite();
  ReopenLastRace();
}

void TForm1::ReopenLastRace() {
  // A missing or unreadable record, or a race that fails to open, leaves the window as it is.
  try {
    Memo4->GetLines()->Clear();
    Memo4->GetLines()->LoadFromFile(FLastRaceRecord.PathToRead());
    RaceFileName = Memo4->GetLines()->Get(0);
    Memo4->GetLines()->Clear();
    // The record is also where the dialogs were used last, whether the race opens or not.
    StartDialogsIn(RaceFileName);
    OpeningLastRace = true;
    Button5Click(this);
    OpeningLastRace = false;
  } catch (...) {
    OpeningLastRace = false;
  }
}

void TForm1::FormCloseQuery(TObject*, bool& CanClose) {
  // A race that could not be saved keeps the window open unless the organiser saves it to another
  // file or chooses to close without saving, so that no change since the last save is lost unasked.
  // While a save waits for the race file, the window stays: that save is not done yet.
  CanClose = !FWaitingForRaceFile && SaveRaceOrOfferWayOut("Close Without Saving");
}

void TForm1::Button6Click(TObject*) {
  for (int row = 0; row < kDivisionRows; ++row) {
    FemaleDivisions[row].BeginAge->SetText(MaleDivisions[row].BeginAge->GetText());
    FemaleDivisions[row].EndAge->SetText(MaleDivisions[row].EndAge->GetText());
    FemaleDivisions[row].Label->SetText(MaleDivisions[row].Label->GetText());
  }
}
