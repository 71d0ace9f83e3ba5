#include "platform/system/Random.h"

#include <chrono>

uint32_t RandSeed = 0;

namespace {

// The linear congruential step of the class library's generator.
constexpr uint32_t kSeedMultiplier = 0x08088405u;
// 2^32, the number of seeds: a seed over it is a fraction below 1.
constexpr double kSeedCount = 4294967296.0;

uint32_t NextSeed() {
  RandSeed = RandSeed * kSeedMultiplier + 1u;
  return RandSeed;
}

}  // namespace

void Randomize() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch();
  RandSeed = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(ticks).count());
}

double Random() { return NextSeed() / kSeedCount; }

int32_t Random(int32_t Range) {
  if (Range <= 0) return 0;
  return static_cast<int32_t>((static_cast<uint64_t>(NextSeed()) * static_cast<uint32_t>(Range)) >> 32);
}
