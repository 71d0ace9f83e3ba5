#pragma once
// The growth check: an operation timed at three sizes four times apart, each time on a subject made
// afresh and untimed, with the growth per size step reported beside what n log n allows, so that an
// operation whose cost grows with the square of its data shows in one run.
#include <benchmark/benchmark.h>

#include <functional>

// The sizes of the check: rows of ten cells for the grid's operations (10,000 to 160,000 cells);
// operations on one long text or on the race take their own unit from them.
constexpr int kGrowthSizes[] = {1000, 4000, 16000};

// Makes the subject of size N (untimed) and returns the operation to time on it. A false answer of
// the operation reports an error.
using TGrowthCase = std::function<std::function<bool()>(int N)>;

// Times the operation at each size (the shortest CPU time of the thread over two tries) and
// reports the milliseconds per size and the growth of each step (counters "ms_1", "ms_2", "ms_3",
// "step_1", "step_2"); the label says whether a step grew beyond kSquareSign.
void MeasureGrowth(benchmark::State& State, const TGrowthCase& Case);

// A step of four that costs more than this many times as much has left n log n (4.6 at these
// sizes) behind: it is the geometric middle between linear growth (4) and the square (16).
constexpr double kSquareSign = 8.0;

// Registers Name as a growth check of Case, run once.
void RegisterGrowth(const char* Name, TGrowthCase Case);
// Registers Name as a growth check of Case beside its peer: the same operation where nothing makes
// it dearer (no row hidden, formulas off), timed at the same sizes in the same run. It also
// reports Case's time over the peer's at each size ("ratio_1" .. "ratio_3"); the label flags a
// ratio over Limit as well.
void RegisterGrowthBeside(const char* Name, TGrowthCase Case, TGrowthCase Peer, double Limit);
