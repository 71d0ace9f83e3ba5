// Race file seeds: the template, and a race the user made in the main window (New Race, runners,
// divisions, race information) and saved with "Save Race"; for the texts harness, the texts of
// those files' tables.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/Form1.h"
#include "fuzz/seeds/SeedWriter.h"
#include "fuzz/support/RaceTextInput.h"
#include "fuzz/support/RaceWindow.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/SaveDialog.h"

namespace {

AnsiString FileBytes(const AnsiString& Path) {
  std::ifstream file(Path, std::ios::binary);
  return AnsiString(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Columns 1 to 9 of an entry row: name, sex, age, special, 5K bib, 10K bib, age group, 5K time,
// 10K time.
void EnterRunner(TForm1& Window, int Row, std::initializer_list<const char*> Texts) {
  int col = 1;
  for (const char* text : Texts) Window.Tabrix1->GetCells(col++, Row)->SetValue(Variant(AnsiString(text)));
}

void EnterDivision(TDivisionRow& Row, const char* Begin, const char* End, const char* Label) {
  Row.BeginAge->SetText(Begin);
  Row.EndAge->SetText(End);
  Row.Label->SetText(Label);
}

AnsiString SaveSpringRace(const std::filesystem::path& Folder) {
  const AnsiString race = (Folder / "spring.db").string();
  TForm1& window = RaceWindow();
  TOpenDialog::ExecuteHook = [race](TOpenDialog* Dialog) {
    Dialog->SetFileName(race);
    return true;
  };
  window.Button4->Click();
  TOpenDialog::ExecuteHook = nullptr;
  window.Edit63->SetText("Spring 5K");
  window.Edit64->SetText("Spring <10K>");
  window.Edit65->SetText("Dunmere \"15K\"");
  window.Edit66->SetText("Team & Club");
  window.Edit68->SetText("Notes");
  EnterDivision(window.MaleDivisions[0], "30", "39", "30-39");
  EnterDivision(window.MaleDivisions[1], "35", "44", "35-44");
  EnterDivision(window.FemaleDivisions[0], "20", "39", "20-39");
  EnterRunner(window, 1, {"Ann Lee", "F", "25", "Club A", "101", "201", "", "22:10", "45:00"});
  EnterRunner(window, 2, {"<b>Kim", "M", "37", "", "102", "", "", "21:00", ""});
  EnterRunner(window, 3, {"Tom & Jo", "M", "33", "x\"y'z", "", "203", "", "", "1:02:03"});
  EnterRunner(window, 4, {"Raj", "M", "50", "", "104", "204", "", "", "50:00"});
  EnterRunner(window, 5, {"Sue \xC3\xA9", "F", "", "", "105", "8888", "", "21:00", ""});
  EnterRunner(window, 6, {"Al", "M", "31", "", "106", "206", "", "21:00.5", "44:00"});
  window.Button1->Click();
  return race;
}

}  // namespace

void WriteRaceSeeds(TSeedWriter& Seeds) {
  const std::filesystem::path folder = Seeds.WorkFolder("race");
  const AnsiString races[] = {RaceProgramFolder() + "/running.dbxx", SaveSpringRace(folder)};
  for (const AnsiString& race : races) {
    const AnsiString name = std::filesystem::path(race).stem().string();
    Seeds.Add("race_file_fuzzer", name, FileBytes(race));
    Seeds.Add("race_texts_fuzzer", name, RaceFileTextsInput(ReadRaceFileTexts(race)));
  }
}
