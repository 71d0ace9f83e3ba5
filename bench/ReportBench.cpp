// "Generate Report" over a full entry table: 509 runners in all three races, 16 five-year divisions
// for each sex, every page written into a folder beside the program. The window is never shown, so
// the results browser never starts. The benchmark's plain race, short names and one club text, is
// the baseline beside a race as a user types it: names all different, a club on every fifth runner,
// titles and special column names. Beside them, what saving one results page costs, with and
// without waiting for the disk, against writing its bytes over the old page in place.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "app/Form1.h"
#include "bench/support/BenchRace.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/classes/StringList.h"
#include "platform/system/FileReplacement.h"

namespace {

AnsiString TwoDigits(int Value) { return (Value < 10 ? "0" : "") + std::to_string(Value); }

void FillDivisions(TForm1& Window) {
  for (int i = 0; i < kDivisionRows; ++i) {
    const int begin = i * 5;
    const AnsiString label = std::to_string(begin) + "-" + std::to_string(begin + 4);
    for (TDivisionRow* rows : {Window.MaleDivisions, Window.FemaleDivisions}) {
      rows[i].BeginAge->SetText(std::to_string(begin));
      rows[i].EndAge->SetText(std::to_string(begin + 4));
      rows[i].Label->SetText(label);
    }
  }
}

// Every runner enters both races; every 17th has no 5K time, every 23rd an untimed 10K bib.
void FillRunners(TForm1& Window) {
  for (int row = 1; row < Window.Tabrix1->GetRowCount(); ++row) {
    const auto set = [&](int Col, const AnsiString& Text) {
      Window.Tabrix1->GetCells(Col, row)->SetValue(Variant(Text));
    };
    set(1, "Runner " + std::to_string(row));
    set(2, row % 2 == 0 ? "M" : "F");
    set(3, std::to_string(15 + row % 60));
    set(4, row % 5 == 0 ? "Club & Co" : "");
    set(5, std::to_string(1000 + row));
    set(6, row % 23 == 0 ? "8888" : std::to_string(2000 + row));
    if (row % 17 != 0) set(8, TwoDigits(18 + row * 7 % 20) + ":" + TwoDigits(row * 13 % 60));
    set(9, std::to_string(38 + row * 11 % 40) + ":" + TwoDigits(row * 29 % 60));
  }
}

// Divisions 10-14 to 85-89, labelled as organisers do.
void FillFiveYearDivisions(TForm1& Window) {
  for (int i = 0; i < kDivisionRows; ++i) {
    const int begin = 10 + i * 5;
    for (TDivisionRow* rows : {Window.MaleDivisions, Window.FemaleDivisions}) {
      rows[i].BeginAge->SetText(std::to_string(begin));
      rows[i].EndAge->SetText(std::to_string(begin + 4));
      rows[i].Label->SetText(std::to_string(begin) + " to " + std::to_string(begin + 4));
    }
  }
}

// "m:ss" or "mm:ss" below an hour, "h:mm:ss" from an hour.
AnsiString RaceTime(int Seconds) {
  const int minutes = Seconds / 60;
  const AnsiString rest = TwoDigits(Seconds % 60);
  if (minutes < 60) return std::to_string(minutes) + ":" + rest;
  return std::to_string(minutes / 60) + ":" + TwoDigits(minutes % 60) + ":" + rest;
}

// A different name for each of the 509 rows, 6 to 28 characters, some with an apostrophe, a
// hyphen or an accent: rows 23 apart share a first name and have last names 7 apart.
AnsiString RunnerName(size_t Row) {
  static const std::array<const char*, 23> first = {
      "Ann",   "Bartholomew", "Chloe",     "Dmitri", "Eleanor",    "Fionnuala", "Gus",     "Hannah",
      "Ines",  "José",        "Katharina", "Liam",   "Marguerite", "Nils",      "Olufemi", "Priya",
      "Quinn", "Rosalind",    "Siobhan",   "Tomasz", "Ulrike",     "Valentina", "Wen"};
  static const std::array<const char*, 23> last = {
      "Lee",    "O'Sullivan", "Fitzgerald-Moore", "Nakamura", "Brown",     "Vasquez",  "Kowalczyk", "Smith",
      "Haddad", "Müller",     "Abernathy",        "Okafor",   "Lindqvist", "Petrov",   "Ramírez",   "Chen",
      "Dubois", "MacGregor",  "Svensson",         "Weiß",     "Bianchi",   "Anderson", "Ng"};
  return AnsiString(first[Row % first.size()]) + " " + last[Row * 7 / first.size() % last.size()];
}

// Every fifth runner's club, some with an ampersand that the page writes as a reference.
AnsiString Club(size_t Row) {
  static const std::array<const char*, 6> clubs = {"Dunmere Harriers & AC", "Riverside Road Runners",
                                                   "Kestrava Tri Club",     "St. Brigid's Striders",
                                                   "Hill & Dale Joggers",   "Northgate Running Club"};
  return clubs[Row / 5 % clubs.size()];
}

// Every 17th runner has no 5K time and every 23rd an untimed 10K bib, as in the plain race.
void FillRealRunners(TForm1& Window) {
  Window.Edit63->SetText("Kestrava Spring 5K");
  Window.Edit64->SetText("Kestrava Spring 10K");
  Window.Edit65->SetText("Dunmere 15K Challenge");
  for (TEdit* special : {Window.Edit66, Window.Edit67, Window.Edit68}) special->SetText("Club");
  for (int row = 1; row < Window.Tabrix1->GetRowCount(); ++row) {
    const auto set = [&](int Col, const AnsiString& Text) {
      Window.Tabrix1->GetCells(Col, row)->SetValue(Variant(Text));
    };
    set(1, RunnerName(static_cast<size_t>(row)));
    set(2, row * 5 % 11 < 6 ? "M" : "F");
    set(3, std::to_string(10 + row * 37 % 80));
    if (row % 5 == 0) set(4, Club(static_cast<size_t>(row)));
    set(5, std::to_string(100 + row));
    set(6, row % 23 == 0 ? "8888" : std::to_string(700 + row));
    if (row % 17 != 0) set(8, RaceTime(960 + row * 389 % 1800));
    set(9, RaceTime(1980 + row * 613 % 3200));
  }
}

void PlainRace(TForm1& Window) {
  FillDivisions(Window);
  FillRunners(Window);
}

void RealRace(TForm1& Window) {
  FillFiveYearDivisions(Window);
  FillRealRunners(Window);
}

// The lines of the combined race's page, the longest results page, as the report writes it.
std::vector<AnsiString> CombinedPageLines(TBenchRace& Race) {
  Race.GenerateReport();
  std::ifstream page(Race.Path + "/race.db-15k_results.html", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(page), std::istreambuf_iterator<char>()};
  std::vector<AnsiString> lines;
  ForEachTextLine(text, [&](std::string_view Line) { lines.emplace_back(Line); });
  return lines;
}

}  // namespace

static void GenerateReports(benchmark::State& State, TBenchRace& Race) {
  for (auto _ : State) Race.GenerateReport();
  if (Race.Messages != 0) State.SkipWithError("the report raised an error");
  if (!std::filesystem::exists(Race.Path + "/race.db-index.html")) State.SkipWithError("no index page");
}

// Baseline: the plain race.
static void BM_GenerateReport(benchmark::State& State) {
  TBenchRace race(PlainRace);
  GenerateReports(State, race);
}
BENCHMARK(BM_GenerateReport)->Unit(benchmark::kMillisecond);

static void BM_GenerateReportRealRace(benchmark::State& State) {
  TBenchRace race(RealRace);
  GenerateReports(State, race);
}
BENCHMARK(BM_GenerateReportRealRace)->Unit(benchmark::kMillisecond);

// One results page saved as the report saves it: written whole beside the old page, put on the
// disk and renamed over it.
static void BM_SaveResultsPage(benchmark::State& State) {
  TBenchRace race(PlainRace);
  const std::vector<AnsiString> lines = CombinedPageLines(race);
  const AnsiString path = race.Path + "/page.html";
  for (auto _ : State) WriteTextLines(path, lines);
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_SaveResultsPage)->Unit(benchmark::kMillisecond);

// The same page replaced whole as the report's pages are, without waiting for it to reach the
// disk: against the above, what that wait costs a page.
static void BM_SaveResultsPageRenameOnly(benchmark::State& State) {
  TBenchRace race(PlainRace);
  const std::vector<AnsiString> lines = CombinedPageLines(race);
  const AnsiString path = race.Path + "/page.html";
  for (auto _ : State) {
    TFileReplacement page(path, TReplacementFlush::rfRenameOnly);
    WriteTextLines(page, lines);
    page.Commit();
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_SaveResultsPageRenameOnly)->Unit(benchmark::kMillisecond);

// Baseline: the same bytes written over the old page in place and cut to their length, which
// keeps nothing whole when the write fails part-way.
static void BM_SaveResultsPageInPlace(benchmark::State& State) {
  TBenchRace race(PlainRace);
  std::string text;
  for (const AnsiString& line : CombinedPageLines(race)) text += line + "\r\n";
  const AnsiString path = race.Path + "/page.html";
  for (auto _ : State) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT, 0666);
    const bool written = file >= 0 && ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         ::ftruncate(file, static_cast<off_t>(text.size())) == 0;
    if (file < 0 || ::close(file) != 0 || !written) State.SkipWithError("the page was not written");
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SaveResultsPageInPlace)->Unit(benchmark::kMillisecond);
