#include "fuzz/support/RaceWindow.h"

#include <filesystem>

#include "app/Form1.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/controls/OpenDialog.h"

namespace {
void OpenRace(TForm1& Window, const AnsiString& RaceFile) {
  TOpenDialog::ExecuteHook = [RaceFile](TOpenDialog* Dialog) {
    Dialog->SetFileName(RaceFile);
    return true;
  };
  Tolerate([&] { Window.Button5->Click(); });
  TOpenDialog::ExecuteHook = nullptr;
}
}  // namespace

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
  // Every input starts from the same window, the empty race of the template open: a file that
  // does not open leaves the race open before it, which must not be the previous input's.
  OpenRace(window, RaceProgramFolder() + "/running.dbxx");
  OpenRace(window, RaceFile);
  Tolerate([&] { window.Button3->Click(); });
  ProcessPendingEvents();
}
