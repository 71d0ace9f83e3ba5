#pragma once
// The millisecond tick count that timing thresholds read. Tests set it to make time stand still
// or jump; otherwise it follows a monotonic clock.
#include <cstdint>
#include <optional>

// Milliseconds since an arbitrary start, wrapping at 2^32 like the system's tick count.
uint32_t GetTickCount();
// A fixed value for GetTickCount, or std::nullopt to follow the real clock again.
void SetTestTickCount(std::optional<uint32_t> Ticks);
