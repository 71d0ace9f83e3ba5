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

namespace {

// The shortest CPU time of the operation over the tries at each size, or false when it failed.
bool TimeSizes(benchmark::State& State, const TGrowthCase& Case, double (&Seconds)[std::size(kGrowthSizes)]) {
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
        return false;
      }
      State.PauseTiming();
      operation = nullptr;
      State.ResumeTiming();
      best = attempt == 0 ? spent : std::min(best, spent);
    }
    Seconds[size] = std::max(best, 1e-6);
  }
  return true;
}

// Reports the times and the growth of each step; true when a step grew beyond kSquareSign.
bool ReportGrowth(benchmark::State& State, const double (&Seconds)[std::size(kGrowthSizes)]) {
  bool square = false;
  for (size_t size = 0; size < std::size(kGrowthSizes); ++size) {
    State.counters["ms_" + std::to_string(size + 1)] = Seconds[size] * 1e3;
    if (size == 0) continue;
    const double growth = Seconds[size] / Seconds[size - 1];
    State.counters["step_" + std::to_string(size)] = growth;
    square = square || growth > kSquareSign;
  }
  return square;
}

}  // namespace

void MeasureGrowth(benchmark::State& State, const TGrowthCase& Case) {
  for (auto _ : State) {
    double seconds[std::size(kGrowthSizes)] = {};
    if (!TimeSizes(State, Case, seconds)) return;
    State.SetLabel(ReportGrowth(State, seconds) ? "GROWS FASTER THAN n log n" : "within n log n");
  }
}

void RegisterGrowth(const char* Name, TGrowthCase Case) {
  benchmark::RegisterBenchmark(Name, [Case](benchmark::State& State) { MeasureGrowth(State, Case); })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

namespace {

// Times Case and its Peer at every size and reports the growth of Case and its ratio to the peer.
void MeasureBeside(benchmark::State& State, const TGrowthCase& Case, const TGrowthCase& Peer, double Limit) {
  for (auto _ : State) {
    double seconds[std::size(kGrowthSizes)] = {};
    double peerSeconds[std::size(kGrowthSizes)] = {};
    if (!TimeSizes(State, Case, seconds) || !TimeSizes(State, Peer, peerSeconds)) return;
    const bool square = ReportGrowth(State, seconds);
    bool over = false;
    for (size_t size = 0; size < std::size(kGrowthSizes); ++size) {
      const double ratio = seconds[size] / peerSeconds[size];
      State.counters["ratio_" + std::to_string(size + 1)] = ratio;
      over = over || ratio > Limit;
    }
    std::string label = square ? "GROWS FASTER THAN n log n" : "within n log n";
    label += over ? ", OVER ITS LIMIT BESIDE ITS PEER" : ", within its limit beside its peer";
    State.SetLabel(label);
  }
}

}  // namespace

void RegisterGrowthBeside(const char* Name, TGrowthCase Case, TGrowthCase Peer, double Limit) {
  benchmark::RegisterBenchmark(
      Name, [Case, Peer, Limit](benchmark::State& State) { MeasureBeside(State, Case, Peer, Limit); })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}
