#pragma once
// A memory pool for the items of one store, all of one size, carved from slabs of many items. A
// grid of a million cells holds a million small objects: from slabs each takes just its size,
// without the general allocator's header around every one. An item freed is reused by the next;
// the slabs go back to the system only with the store, so a grid that shrinks keeps its memory.
#include <cstddef>
#include <vector>

class TTabrixItemPool {
 public:
  TTabrixItemPool() = default;
  TTabrixItemPool(const TTabrixItemPool&) = delete;
  TTabrixItemPool& operator=(const TTabrixItemPool&) = delete;
  ~TTabrixItemPool();

  // Memory for one item; every item of a store has the same size.
  void* Allocate(std::size_t Size);
  // Returns memory Allocate gave to the pool.
  void Free(void* Item) noexcept;

 private:
  struct TFreeItem {
    TFreeItem* Next;
  };
  // Slabs grow from a few items, so that a small grid stays small, to this many.
  static constexpr std::size_t kFirstSlabItems = 16;
  static constexpr std::size_t kLargestSlabItems = 4096;

  std::vector<void*> FSlabs;
  std::vector<std::size_t> FSlabBytes;
  std::size_t FItemBytes = 0;
  std::size_t FSlabItems = 0;
  char* FUnused = nullptr;
  std::size_t FUnusedItems = 0;
  TFreeItem* FFree = nullptr;
};
