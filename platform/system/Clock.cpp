/*
 * Returns the test-fixed tick when one is set, else steady-clock milliseconds cut to 32 bits so
 * they wrap.
 */
#include "platform/system/Clock.h"

#include <chrono>

namespace {
std::optional<uint32_t> TestTicks;
}

uint32_t GetTickCount() {
  if (TestTicks) return *TestTicks;
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SetTestTickCount(std::optional<uint32_t> Ticks) { TestTicks = Ticks; }
