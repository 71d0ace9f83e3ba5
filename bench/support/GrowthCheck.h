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
