/*
 * Builds the benchmark grids' content from each field's column and row alone, so every run sees
 * the same data. BenchFieldText makes a field's text, BenchFieldValue types that text by the
 * column's kind, and MakeFilledGrid, BenchValues and BenchCsvText lay fields out row by row,
 * kBenchCols to a row. KeptGrid holds one grid per kind and size in a static map until
 * ReleaseKeptGrids empties it, so a grid made for one benchmark serves the later ones. TimeLoads
 * times only the load into a fresh grid. The memory figures are read from /proc/self/status.
 */
#include "bench/support/BenchGrid.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"

namespace {

// A reproducible stream of letters, so that every run and every build sees the same names.
AnsiString Name(unsigned Seed, const char* Prefix) {
  // Each decimal digit of Seed, lowest first, picks one syllable. For example, Seed 123 gives
  // "tse", "mi", "ro", which becomes "Tsemiro".
  static const char* const kSyllables[] = {"ka", "ro", "mi", "tse", "lun", "va", "do", "ne", "sar", "pi"};
  AnsiString name = Prefix;
  for (int i = 0; i < 3; ++i, Seed /= 10) name += kSyllables[Seed % 10];
  // Capitalises the first letter after Prefix, so Prefix "Club " gives "Club Tsemiro".
  name[std::strlen(Prefix)] = static_cast<char>(name[std::strlen(Prefix)] - 'a' + 'A');
  return name;
}

// Unsigned arithmetic wraps modulo 2^32. Multiplying by 2654435761 scatters consecutive rows
// across that range.
unsigned Mix(int Col, int Row) {
  return static_cast<unsigned>(Row) * 2654435761u + static_cast<unsigned>(Col) * 40503u;
}

// A name no other cell has: the cell's number in five letters, then up to eight more.
AnsiString DistinctName(unsigned Cell, unsigned Mix) {
  // Five base-26 digits of Cell, lowest first, tell apart every Cell below 26^5 = 11,881,376. For
  // example, Cell 0 gives "Aaaaa". Mix % 9 then adds 0 to 8 more letters.
  constexpr unsigned kLetters = 26;
  AnsiString name;
  for (int i = 0; i < 5; ++i, Cell /= kLetters) name += static_cast<char>('a' + Cell % kLetters);
  for (unsigned extra = Mix % 9; extra > 0; --extra, Mix /= 7) name += static_cast<char>('a' + Mix % kLetters);
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

enum class TFieldKind { Whole, Decimal, Text };

// Varied cycles whole, decimal, text every 3 columns. Typical cycles whole, text, decimal, text,
// whole every 5 columns, which matches the cases of BenchFieldText.
TFieldKind Kind(int Col, TBenchShape Shape) {
  if (Shape == TBenchShape::Varied) {
    constexpr TFieldKind kKinds[] = {TFieldKind::Whole, TFieldKind::Decimal, TFieldKind::Text};
    return kKinds[Col % 3];
  }
  constexpr TFieldKind kKinds[] = {TFieldKind::Whole, TFieldKind::Text, TFieldKind::Decimal, TFieldKind::Text,
                                   TFieldKind::Whole};
  return kKinds[Col % 5];
}

AnsiString VariedFieldText(int Col, int Row) {
  const unsigned mix = Mix(Col, Row);
  switch (Kind(Col, TBenchShape::Varied)) {
    // Below 2^30, so at most ten digits, and the value fits an int in BenchFieldValue.
    case TFieldKind::Whole: return std::to_string(mix % (1u << 30));
    // The fraction is always three digits, 100 to 999. For example, mix 700 gives "700.200".
    case TFieldKind::Decimal: return std::to_string(mix % 100000) + "." + std::to_string(100 + mix / 7 % 900);
    // Row * kBenchCols + Col is different for every field, so every name is too.
    default: return DistinctName(static_cast<unsigned>(Row * kBenchCols + Col), mix);
  }
}

}  // namespace

AnsiString BenchFieldText(int Col, int Row, TBenchShape Shape) {
  if (Shape == TBenchShape::Varied) return VariedFieldText(Col, Row);
  const unsigned mix = Mix(Col, Row);
  switch (Col % 5) {
    case 0: return std::to_string(Row + 1);
    // Two syllable names taken from different digits of mix.
    case 1: return Name(mix % 1000, "") + " " + Name(mix / 1000 % 1000, "");
    // 900 to 7199 with two decimals from 10 to 99.
    case 2: return std::to_string(900 + mix % 6300) + "." + std::to_string(10 + mix / 7 % 90);
    case 3: return Name(mix % 1000, "Club ");
    default: return std::to_string(mix % 100000);
  }
}

// Kind agrees with the text cases, so each numeric column holds only digits and a point for
// std::stoi or std::stod to read.
Variant BenchFieldValue(int Col, int Row, TBenchShape Shape) {
  const AnsiString text = BenchFieldText(Col, Row, Shape);
  switch (Kind(Col, Shape)) {
    case TFieldKind::Whole: return Variant(std::stoi(text));
    case TFieldKind::Decimal: return Variant(std::stod(text));
    default: return Variant(text);
  }
}

// Uses the Typical shape. Field i is at column i % kBenchCols, row i / kBenchCols, so i = 23 is
// column 3 of row 2.
std::vector<Variant> BenchValues(int Cells) {
  std::vector<Variant> values;
  values.reserve(Cells);
  for (int i = 0; i < Cells; ++i) values.push_back(BenchFieldValue(i % kBenchCols, i / kBenchCols));
  return values;
}

std::unique_ptr<TTabrix> MakeBenchGrid(int Rows) {
  auto grid = std::make_unique<TTabrix>(nullptr);
  grid->SetColCount(kBenchCols + 1);
  grid->SetRowCount(Rows + 1);
  return grid;
}

// Each value is made as it is stored, so that no second copy of the content adds to the memory.
std::unique_ptr<TTabrix> MakeFilledGrid(int Cells, TBenchShape Shape) {
  // Data go one column right and one row down, because column 0 and row 0 stay empty.
  auto grid = MakeBenchGrid(Cells / kBenchCols);
  grid->DisableControls();
  for (int i = 0; i < Cells; ++i) {
    grid->GetCells(1 + i % kBenchCols, 1 + i / kBenchCols)
        ->SetValue(BenchFieldValue(i % kBenchCols, i / kBenchCols, Shape));
  }
  grid->EnableControls();
  return grid;
}

// Making the grid, checking its rows and freeing it are all paused. For example, 10,000 cells must
// load as 1,001 rows, the header row included.
void TimeLoads(benchmark::State& State, int Cells, const std::function<bool(TTabrix&)>& Load) {
  for (auto _ : State) {
    State.PauseTiming();
    auto grid = std::make_unique<TTabrix>(nullptr);
    State.ResumeTiming();
    if (!Load(*grid)) State.SkipWithError("the file was not loaded");
    State.PauseTiming();
    if (grid->GetRowCount() != Cells / kBenchCols + 1) State.SkipWithError("rows are missing");
    grid.reset();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * Cells);
}

namespace {

// A function-local static, keyed by kind and size.
std::map<std::pair<std::string, int>, std::unique_ptr<TTabrix>>& KeptGrids() {
  static std::map<std::pair<std::string, int>, std::unique_ptr<TTabrix>> grids;
  return grids;
}

}  // namespace

TTabrix& KeptGrid(const char* Kind, int Size, const std::function<std::unique_ptr<TTabrix>(int Size)>& Make) {
  // operator[] inserts an empty pointer on the first request for a key, and Make fills it. Later
  // requests get the same grid, including any change an earlier benchmark made to it, such as a
  // sort.
  std::unique_ptr<TTabrix>& grid = KeptGrids()[{Kind, Size}];
  if (!grid) grid = Make(Size);
  return *grid;
}

// Destroys every kept grid. The shared main calls this before its QApplication goes.
void ReleaseKeptGrids() { KeptGrids().clear(); }

// A comma goes between fields and CRLF after every kBenchCols-th field. No field text holds a
// comma or quote, so nothing is quoted.
AnsiString BenchCsvText(int Cells, TBenchShape Shape) {
  AnsiString text;
  for (int i = 0; i < Cells; ++i) {
    text += BenchFieldText(i % kBenchCols, i / kBenchCols, Shape);
    text += i % kBenchCols == kBenchCols - 1 ? "\r\n" : ",";
  }
  return text;
}

namespace {

// Keeps the last line that starts with Field. atof stops at " kB", so "VmRSS:   20480 kB" gives
// 20.0. With no such line the result is 0.
double StatusMegabytes(const char* Field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  double kilobytes = 0;
  while (std::getline(status, line)) {
    if (line.rfind(Field, 0) == 0) kilobytes = std::atof(line.c_str() + std::strlen(Field));
  }
  constexpr double kKilobytesPerMegabyte = 1024;
  return kilobytes / kKilobytesPerMegabyte;
}

}  // namespace

// VmRSS is the resident size now, and VmHWM is its peak.
double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }
double PeakResidentMegabytes() { return StatusMegabytes("VmHWM:"); }
