#include "bench/support/GrowthCheck.h"

#include <time.h>

#include <algorithm>
#include <string>

namespace {

// CPU time of this thread: the machine's other work does not count.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int kTries = 2;

}  // namespace

void MeasureGrowth(benchmark::State& State, const TGrowthCase& Case) {
  for (auto _ : State) {
    double seconds[std::size(kGrowthSizes)] = {};
    for (size_t size = 0; size < std::size(kGrowthSizes); ++size) {
      double best = 0;
      for (int attempt = 0; attempt < kTries; ++attempt) {
        State.PauseTiming();
        std::function<bool()> operation = Case(kGrowthSizes[size]);
        State.ResumeTiming();
        const double start = ThreadSeconds();
        const bool done = operation();
        const double spent = ThreadSeconds() - start;
        if (!done) {
          State.SkipWithError("the operation failed");
          return;
        }
        State.PauseTiming();
        operation = nullptr;
        State.ResumeTiming();
        best = attempt == 0 ? spent : std::min(best, spent);
      }
      seconds[size] = std::max(best, 1e-6);
      State.counters["ms_" + std::to_string(size + 1)] = seconds[size] * 1e3;
    }
    bool square = false;
    for (size_t step = 1; step < std::size(kGrowthSizes); ++step) {
      const double growth = seconds[step] / seconds[step - 1];
      State.counters["step_" + std::to_string(step)] = growth;
      square = square || growth > kSquareSign;
    }
    State.SetLabel(square ? "GROWS FASTER THAN n log n" : "within n log n");
  }
}

void RegisterGrowth(const char* Name, TGrowthCase Case) {
  benchmark::RegisterBenchmark(Name, [Case](benchmark::State& State) { MeasureGrowth(State, Case); })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}
