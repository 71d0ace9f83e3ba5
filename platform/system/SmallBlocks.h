#pragma once
// A memory pool for small heap blocks (8 to 48 bytes, in steps of 8), carved from slabs that hold
// blocks of one size. The general allocator puts a header before every block and gives none smaller than 32
// bytes; a grid's hundreds of thousands of short texts would spend a third of their memory on that.
// A slab whose blocks are all freed is returned to the system. Safe to use from any thread.
//
// Under the address checker the blocks come from the general allocator instead: the leak checker
// sees only what that allocator hands out, and a short text lost must be reported like any other.
// The slabs themselves are still tested there through a pool of their own (TSmallBlockPool).
#include <array>
#include <cstddef>
#include <mutex>

namespace SmallBlocks {

constexpr std::size_t kLargestBlock = 48;

// A block of at least Bytes bytes (1 .. kLargestBlock), aligned to 8.
void* Allocate(std::size_t Bytes);
// Frees a block Allocate gave for the same Bytes.
void Free(void* Block, std::size_t Bytes) noexcept;

}  // namespace SmallBlocks

struct TSmallBlockSlab;

// The slabs behind SmallBlocks. A block is freed to the pool it came from, before the pool goes.
class TSmallBlockPool {
 public:
  TSmallBlockPool() = default;
  TSmallBlockPool(const TSmallBlockPool&) = delete;
  TSmallBlockPool& operator=(const TSmallBlockPool&) = delete;
  // Unmaps the empty slabs it keeps; slabs with blocks still allocated stay mapped.
  ~TSmallBlockPool();

  void* Allocate(std::size_t Bytes);
  void Free(void* Block, std::size_t Bytes) noexcept;

 private:
  static constexpr std::size_t kGrain = 8;
  std::mutex FLock;
  // Per block size, the slabs that are not full.
  std::array<TSmallBlockSlab*, SmallBlocks::kLargestBlock / kGrain> FNotFull{};
};
