#pragma once
// What the grid benchmarks share: the three sizes every figure is taken at, a grid of typical
// entry-table content (whole numbers, names, decimals, club names) and its CSV text, and the
// process's resident memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/system/Variant.h"

class TTabrix;

// The wall time since Start, for a benchmark that times two things in one iteration.
inline double SecondsSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// Data columns of every benchmark grid; the grid's fixed column 0 and row 0 stay empty.
constexpr int kBenchCols = 10;

// Registers a benchmark at 10,000, 100,000 and 1,000,000 cells (or rows, or characters).
#define KP_BENCH_SIZES(Benchmark) \
  BENCHMARK(Benchmark)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)

// The data of a benchmark grid. Typical: entry-table content (whole numbers, names from a few
// syllables, decimals, club names). Varied: as a user's file often is, ten-digit whole numbers,
// decimals with three places and names of 5 to 13 letters that are all different, so that no
// cache of texts or numbers seen before serves it.
enum class TBenchShape { Typical, Varied };

// The text of the field at data column Col (0-based) of data row Row: kinds by column.
AnsiString BenchFieldText(int Col, int Row, TBenchShape Shape = TBenchShape::Typical);
// The field as the grid types it when the text is loaded: numbers as numbers.
Variant BenchFieldValue(int Col, int Row, TBenchShape Shape = TBenchShape::Typical);
// Row by row, Cells of them.
std::vector<Variant> BenchValues(int Cells);

// An empty grid with room for Rows data rows of kBenchCols columns.
std::unique_ptr<TTabrix> MakeBenchGrid(int Rows);
// A grid holding Cells values, filled under DisableControls.
std::unique_ptr<TTabrix> MakeFilledGrid(int Cells, TBenchShape Shape = TBenchShape::Typical);
// Times Load, which fills an empty grid from a file, once an iteration; making and freeing the
// grid is not timed. Load answers whether it read the file.
void TimeLoads(benchmark::State& State, int Cells, const std::function<bool(TTabrix&)>& Load);
// The wall time of one run of Work, in seconds: for a peer timed beside an operation inside one
// iteration, so that their ratio is taken side by side.
template <class Work>
double SecondsOf(Work&& Run) {
  const auto start = std::chrono::steady_clock::now();
  Run();
  return SecondsSince(start);
}

// The CSV text of Cells fields, kBenchCols to a line.
AnsiString BenchCsvText(int Cells, TBenchShape Shape = TBenchShape::Typical);

// A grid of a kind made once per size by Make and kept for every benchmark that asks for it,
// until ReleaseKeptGrids (the shared main calls it while the application still stands).
TTabrix& KeptGrid(const char* Kind, int Size, const std::function<std::unique_ptr<TTabrix>(int Size)>& Make);
void ReleaseKeptGrids();

// Resident memory of the process now and at its peak, in megabytes.
double ResidentMegabytes();
double PeakResidentMegabytes();
