// The growth check over the race program's buttons, whose entry table has a fixed length: the
// runners' names grow instead. Every runner gets a name of N / 4 letters (250 to 4,000), or one
// runner a name of N * 100 (100,000 to 1.6 million), of letters outside ASCII beside the same
// lengths in ASCII.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/EntryColumns.h"
#include "app/Form1.h"
#include "bench/support/BenchRace.h"
#include "bench/support/GrowthCheck.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Edit.h"

namespace {

AnsiString Name(int Letters, bool Ascii) {
  const AnsiString piece = Ascii ? "Runner a" : "\xC3\xA9\xE3\x83\xA9\xE3\x83\xB3\xC3\xBC\xC3\x9F\xE3\x83\x8A ";
  const int pieceLetters = Ascii ? 8 : 7;
  AnsiString name;
  for (int letters = 0; letters < Letters; letters += pieceLetters) name += piece;
  return name;
}

// A race whose runners have bibs 100 on and, from FirstRow to LastRow, names of Letters letters.
std::shared_ptr<TBenchRace> RaceOfNames(int FirstRow, int LastRow, int Letters, bool Ascii) {
  const AnsiString name = Name(Letters, Ascii);
  return std::make_shared<TBenchRace>([&](TForm1& Window) {
    for (int row = 1; row <= kLastRunnerRow; ++row) {
      TTabrix& grid = *Window.Tabrix1;
      grid.GetCells(1, row)->SetValue(Variant(row >= FirstRow && row <= LastRow ? name : AnsiString("Runner")));
      grid.GetCells(2, row)->SetValue(Variant(AnsiString(row % 2 == 0 ? "M" : "F")));
      grid.GetCells(3, row)->SetValue(Variant(std::to_string(15 + row % 60)));
      grid.GetCells(5, row)->SetValue(Variant(std::to_string(100 + row)));
      grid.GetCells(6, row)->SetValue(Variant(std::to_string(1000 + row)));
      grid.GetCells(9, row)->SetValue(Variant(std::to_string(40 + row % 19) + ":" + std::to_string(10 + row % 50)));
    }
  });
}

std::shared_ptr<TBenchRace> EveryNameLong(int N, bool Ascii) { return RaceOfNames(1, kLastRunnerRow, N / 4, Ascii); }
std::shared_ptr<TBenchRace> OneNameLong(int N, bool Ascii) { return RaceOfNames(1, 1, N * 100, Ascii); }

using TRaceMaker = std::shared_ptr<TBenchRace> (*)(int N, bool Ascii);

std::function<bool()> SaveRace(const std::shared_ptr<TBenchRace>& Race) {
  return [Race] {
    Race->Window->Button1Click(nullptr);
    return Race->Messages == 0;
  };
}

std::function<bool()> OpenRace(const std::shared_ptr<TBenchRace>& Race) {
  Race->Window->Button1Click(nullptr);
  return [Race] {
    OpeningLastRace = true;
    Race->Window->Button5Click(nullptr);
    OpeningLastRace = false;
    return Race->Messages == 0 && Race->Window->Tabrix1->GetCells(1, 1)->GetValue().AsAnsiString().size() > 1;
  };
}

std::function<bool()> GenerateReport(const std::shared_ptr<TBenchRace>& Race) {
  return [Race] {
    Race->GenerateReport();
    return Race->Messages == 0;
  };
}

// A finish time for the last runner, as the time keeper stores it.
std::function<bool()> StoreTime(const std::shared_ptr<TBenchRace>& Race) {
  return [Race] {
    TForm1& window = *Race->Window;
    window.Edit1->SetText(std::to_string(100 + kLastRunnerRow));
    window.Edit2->SetText("21:07");
    window.Button2Click(nullptr);
    return Race->Messages == 0;
  };
}

void Register(const char* Name, TRaceMaker Make,
              std::function<bool()> (*Operation)(const std::shared_ptr<TBenchRace>&)) {
  for (bool ascii : {true, false}) {
    const std::string title = std::string(ascii ? "race, ASCII names: " : "race, non-ASCII names: ") + Name;
    RegisterGrowth(title.c_str(), [Make, Operation, ascii](int N) { return Operation(Make(N, ascii)); });
  }
}

const bool kRegistered = [] {
  Register("Store (every name N / 4 letters)", EveryNameLong, StoreTime);
  Register("Save Race (every name N / 4 letters)", EveryNameLong, SaveRace);
  Register("Generate Report (every name N / 4 letters)", EveryNameLong, GenerateReport);
  Register("Save Race (one name of N * 100 letters)", OneNameLong, SaveRace);
  Register("Open Race (one name of N * 100 letters)", OneNameLong, OpenRace);
  return true;
}();

}  // namespace
