// Texts in a race file's tables, as another program or an earlier version may have left them:
// written into a copy of the template race file, which "Open Race" then reads into the main
// window before "Generate Report" writes the results pages. The window is built once and reused.
#include <filesystem>

#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/RaceTextInput.h"
#include "fuzz/support/RaceWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const AnsiString race = ScratchFile("texts.db");
  std::filesystem::copy_file(RaceProgramFolder() + "/running.dbxx", race,
                             std::filesystem::copy_options::overwrite_existing);
  WriteRaceFileTexts(race, RaceFileTextsOf(AnsiString(reinterpret_cast<const char*>(Data), Size)));
  OpenRaceAndReport(race);
  return 0;
}
