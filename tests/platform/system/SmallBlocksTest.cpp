#include "platform/system/SmallBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/system/RoomMarks.h"

// Blocks of every size, taken by the hundred thousand (several slabs of each size) and given back in
// a shuffled order, are aligned, never overlap and keep what was written into them, while the room
// given back serves the next ones.
TEST(SmallBlocks, BlocksKeepTheirContentsWhileOthersComeAndGo) {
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
      auto* room = static_cast<unsigned char*>(SmallBlocks::Take(bytes));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(room) % 8, 0u);
      const auto mark = static_cast<unsigned char>(random());
      std::memset(room, mark, bytes);
      live.push_back({room, bytes, mark});
    }
    std::shuffle(live.begin(), live.end(), random);
    for (std::size_t i = live.size() / 2; i < live.size(); ++i) {
      ASSERT_TRUE(intact(live[i])) << live[i].Bytes;
      SmallBlocks::Give(live[i].Room, live[i].Bytes);
    }
    live.resize(live.size() / 2);
  }
  for (const TBlock& block : live) {
    ASSERT_TRUE(intact(block)) << block.Bytes;
    SmallBlocks::Give(block.Room, block.Bytes);
  }
}

#if defined(KP_ADDRESS_CHECKED)
// A block read after it was given back is still caught by the address checker.
TEST(SmallBlocksDeathTest, ReadingAGivenBackBlockIsCaught) {
  EXPECT_DEATH(
      {
        auto* block = static_cast<volatile char*>(SmallBlocks::Take(24));
        SmallBlocks::Give(const_cast<char*>(block), 24);
        static_cast<void>(block[0]);
      },
      "use-after-poison");
}
#endif
