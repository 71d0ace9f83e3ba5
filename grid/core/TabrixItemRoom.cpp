/*
 * Takes items from a free list first and otherwise from the next slot of the newest slab. Each new
 * slab doubles in item count, clamped from 16 to 4096.
 */
#include "grid/core/TabrixItemRoom.h"

#include <algorithm>
#include <new>

#include "platform/system/RoomMarks.h"

TTabrixItemRoom::~TTabrixItemRoom() {
  for (size_t i = 0; i < FSlabs.size(); ++i) {
    MarkRoom(FSlabs[i], FSlabBytes[i], false);
    ::operator delete(FSlabs[i]);
  }
}

// The first call fixes the item size: Size rounded up to an alignment of at most 8, and never less
// than a free link. With 8, Size 20 gives 24. The Size of later calls is not read.
void* TTabrixItemRoom::Take(std::size_t Size) {
  if (FFree != nullptr) {
    TFreeRoom* item = FFree;
    MarkRoom(item, FItemBytes, false);
    FFree = item->Next;
    return item;
  }
  if (FUnusedItems == 0) {
    if (FItemBytes == 0) {
      constexpr std::size_t align = alignof(std::max_align_t) < 8 ? alignof(std::max_align_t) : 8;
      FItemBytes = std::max(sizeof(TFreeRoom), (Size + align - 1) / align * align);
    }
    FSlabItems = std::clamp(FSlabItems * 2, kFirstSlabItems, kLargestSlabItems);
    // Both lists are reserved before allocating, so the push_back calls that record the new slab
    // cannot throw after it exists.
    FSlabs.reserve(FSlabs.size() + 1);
    FSlabBytes.reserve(FSlabs.size() + 1);
    FUnused = static_cast<char*>(::operator new(FSlabItems* FItemBytes));
    FSlabs.push_back(FUnused);
    FSlabBytes.push_back(FSlabItems * FItemBytes);
    FUnusedItems = FSlabItems;
  }
  void* item = FUnused;
  FUnused += FItemBytes;
  --FUnusedItems;
  return item;
}

void TTabrixItemRoom::Give(void* Item) noexcept {
  auto* room = static_cast<TFreeRoom*>(Item);
  room->Next = FFree;
  FFree = room;
  MarkRoom(room, FItemBytes, true);
}
