#pragma once
// Room for the items of one store, all of one size, taken from slabs of many items. A grid of a
// million cells holds a million small objects: from slabs each takes just its size, without the
// general allocator's bookkeeping around every one. Room given back serves the next item; the
// slabs go with the store.
#include <cstddef>
#include <vector>

class TTabrixItemRoom {
 public:
  TTabrixItemRoom() = default;
  TTabrixItemRoom(const TTabrixItemRoom&) = delete;
  TTabrixItemRoom& operator=(const TTabrixItemRoom&) = delete;
  ~TTabrixItemRoom();

  // Room for one item; every item of a store has the same size.
  void* Take(std::size_t Size);
  // Gives back room Take gave.
  void Give(void* Item) noexcept;

 private:
  struct TFreeRoom {
    TFreeRoom* Next;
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
  TFreeRoom* FFree = nullptr;
};
