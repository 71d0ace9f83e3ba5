#include "grid/core/TabrixItemRoom.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Under the address checker, room given back stays unreadable until it is taken again, so that a
// cell used after it was freed is still caught.
#define KP_CLOSE_ROOM(Room, Bytes) ASAN_POISON_MEMORY_REGION(Room, Bytes)
#define KP_OPEN_ROOM(Room, Bytes) ASAN_UNPOISON_MEMORY_REGION(Room, Bytes)
#else
#define KP_CLOSE_ROOM(Room, Bytes)
#define KP_OPEN_ROOM(Room, Bytes)
#endif

TTabrixItemRoom::~TTabrixItemRoom() {
  for (size_t i = 0; i < FSlabs.size(); ++i) {
    KP_OPEN_ROOM(FSlabs[i], FSlabBytes[i]);
    ::operator delete(FSlabs[i]);
  }
}

void* TTabrixItemRoom::Take(std::size_t Size) {
  if (FFree != nullptr) {
    TFreeRoom* item = FFree;
    KP_OPEN_ROOM(item, FItemBytes);
    FFree = item->Next;
    return item;
  }
  if (FUnusedItems == 0) {
    if (FItemBytes == 0) {
      constexpr std::size_t align = alignof(std::max_align_t) < 8 ? alignof(std::max_align_t) : 8;
      FItemBytes = std::max(sizeof(TFreeRoom), (Size + align - 1) / align * align);
    }
    FSlabItems = std::clamp(FSlabItems * 2, kFirstSlabItems, kLargestSlabItems);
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
  KP_CLOSE_ROOM(room, FItemBytes);
}
