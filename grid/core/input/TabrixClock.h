#pragma once
// The grid's mouse-down time: days, as the tick count read when the button went down, so that
// the half-second thresholds follow the clock that tests can set.
#include <cmath>
#include <cstdint>

#include "platform/system/Clock.h"
#include "platform/system/DateTime.h"
#include "platform/system/SysTypes.h"

constexpr double kMillisecondsPerDay = MSecsPerDay;

inline TDateTime TickTimeNow() { return GetTickCount() / kMillisecondsPerDay; }

// True once half a second has passed since Start; the tick count may have wrapped meanwhile.
inline bool HalfSecondPassedSince(TDateTime Start) {
  constexpr double kHalfSecondInDays = 5.787037037037037e-6;
  const auto startTicks = static_cast<uint32_t>(std::llround(Start * kMillisecondsPerDay));
  const uint32_t elapsedTicks = GetTickCount() - startTicks;
  return elapsedTicks / kMillisecondsPerDay >= kHalfSecondInDays;
}
