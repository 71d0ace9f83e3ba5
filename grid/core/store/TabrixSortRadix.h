#pragma once
// A stable sort of 64-bit unsigned keys by their bytes, lowest byte first: it compares nothing,
// so a hundred thousand keys sort in a few passes over a small array.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct TRadixEntry {
  uint64_t Key;
  uint32_t Position;
};

// Sorts Entries ascending by Key; equal keys keep their order.
inline void RadixSort(std::vector<TRadixEntry>& Entries) {
  constexpr int kByteBits = 8;
  constexpr int kBytes = 64 / kByteBits;
  constexpr uint64_t kByteMask = (1U << kByteBits) - 1;
  using TCounts = std::array<size_t, kByteMask + 1>;
  std::array<TCounts, kBytes> counts{};
  for (const TRadixEntry& entry : Entries) {
    for (int byte = 0; byte < kBytes; ++byte) ++counts[byte][(entry.Key >> (byte * kByteBits)) & kByteMask];
  }
  std::vector<TRadixEntry> spare(Entries.size());
  for (int byte = 0; byte < kBytes; ++byte) {
    TCounts& starts = counts[byte];
    // A byte every key shares leaves the order as it is.
    if (std::find(starts.begin(), starts.end(), Entries.size()) != starts.end()) continue;
    size_t start = 0;
    for (size_t& count : starts) start += std::exchange(count, start);
    for (const TRadixEntry& entry : Entries) spare[starts[(entry.Key >> (byte * kByteBits)) & kByteMask]++] = entry;
    Entries.swap(spare);
  }
}
