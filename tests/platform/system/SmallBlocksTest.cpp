#include "platform/system/SmallBlocks.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/system/AddressChecker.h"
#include "platform/system/Variant.h"

// Blocks of every size, allocated by the hundred thousand (several slabs of each size) and freed in
// a shuffled order, are aligned, never overlap and keep what was written into them, while the
// blocks freed serve the next ones.
TEST(SmallBlocks, BlocksKeepTheirContentsWhileOthersComeAndGo) {
  TSmallBlockPool pool;
  struct TBlock {
    unsigned char* Room;
    std::size_t Bytes;
    unsigned char Mark;
  };
  const auto intact = [](const TBlock& block) {
    return std::all_of(block.Room, block.Room + block.Bytes, [&](unsigned char c) { return c == block.Mark; });
  };
  std::vector<TBlock> live;
  std::mt19937 random(7);
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < 150000; ++i) {
      const std::size_t bytes = 1 + i % SmallBlocks::kLargestBlock;
      auto* room = static_cast<unsigned char*>(pool.Allocate(bytes));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(room) % 8, 0u);
      const auto mark = static_cast<unsigned char>(random());
      std::memset(room, mark, bytes);
      live.push_back({room, bytes, mark});
    }
    std::shuffle(live.begin(), live.end(), random);
    for (std::size_t i = live.size() / 2; i < live.size(); ++i) {
      ASSERT_TRUE(intact(live[i])) << live[i].Bytes;
      pool.Free(live[i].Room, live[i].Bytes);
    }
    live.resize(live.size() / 2);
  }
  for (const TBlock& block : live) {
    ASSERT_TRUE(intact(block)) << block.Bytes;
    pool.Free(block.Room, block.Bytes);
  }
}

#if defined(KP_ADDRESS_CHECKED)
// A block read after it was freed is still caught by the address checker.
TEST(SmallBlocksDeathTest, ReadingAFreedBlockIsCaught) {
  EXPECT_DEATH(
      {
        TSmallBlockPool pool;
        auto* block = static_cast<volatile char*>(pool.Allocate(24));
        pool.Free(const_cast<char*>(block), 24);
        static_cast<void>(block[0]);
      },
      "use-after-poison");
}

namespace {

// Makes a short text value and loses it: the value's bytes are wiped without freeing its text.
[[gnu::noinline]] void LoseAShortText() {
  alignas(Variant) unsigned char room[sizeof(Variant)];
  new (room) Variant(AnsiString("twelve chars"));
  std::memset(room, 0, sizeof room);
  asm volatile("" : : "r"(room) : "memory");
}

// Wipes the stack below the caller, where copies of the lost texts' addresses may linger: the
// leak checker counts a block as reachable while any word it scans holds its address.
[[gnu::noinline]] void WipeTheStackBelow() {
  volatile unsigned char area[16384];
  for (auto& byte : area) byte = 0;
}

}  // namespace

// A short text that nothing frees is a leak the leak checker reports, as a long one is. Many are
// lost, so that a stray copy of one address cannot hide them all.
TEST(SmallBlocksDeathTest, ALostShortTextIsReportedAsALeak) {
  EXPECT_EXIT(
      {
        for (int lost = 0; lost < 64; ++lost) LoseAShortText();
        WipeTheStackBelow();
        _exit(__lsan_do_recoverable_leak_check());
      },
      testing::ExitedWithCode(1), "Direct leak of [0-9]+ byte\\(s\\) in [0-9]+ object");
}
#endif
