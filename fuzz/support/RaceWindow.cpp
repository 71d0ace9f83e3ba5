#include "fuzz/support/RaceWindow.h"

#include <filesystem>

#include "app/Form1.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/controls/OpenDialog.h"

AnsiString RaceProgramFolder() {
  static const AnsiString folder = [] {
    const AnsiString made = ScratchFile("program");
    std::filesystem::create_directories(made);
    std::filesystem::copy_file(KP_RACE_TEMPLATE, made + "/running.dbxx",
                               std::filesystem::copy_options::overwrite_existing);
    return made;
  }();
  return folder;
}

TForm1& RaceWindow() {
  // Lives as long as the process, like the program's main window.
  static TForm1* window = new TForm1(nullptr, RaceProgramFolder());
  return *window;
}

void OpenRaceAndReport(const AnsiString& RaceFile) {
  TForm1& window = RaceWindow();
  TOpenDialog::ExecuteHook = [RaceFile](TOpenDialog* Dialog) {
    Dialog->SetFileName(RaceFile);
    return true;
  };
  Tolerate([&] { window.Button5->Click(); });
  TOpenDialog::ExecuteHook = nullptr;
  Tolerate([&] { window.Button3->Click(); });
  ProcessPendingEvents();
}
