// A race file's bytes as the user picks the file: "Open Race" reads it into the main window and
// "Generate Report" writes the results pages beside it. The window is built once and reused, as
// the user reuses it for race after race.
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/RaceWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  OpenRaceAndReport(WriteScratchFile("race.db", AnsiString(reinterpret_cast<const char*>(Data), Size)));
  return 0;
}
