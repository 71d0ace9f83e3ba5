/*
 * Hands out equal-size items from slabs. Allocate first reuses the free list, then carves the
 * current slab, and starts a larger slab when that slab runs out. Free pushes an item onto the
 * free list and poisons it. The destructor unpoisons and deletes every slab at once.
 */
#include "grid/model/TabrixItemPool.h"

#include <algorithm>
#include <new>

#include "platform/system/AddressChecker.h"

TTabrixItemPool::~TTabrixItemPool() {
  for (size_t i = 0; i < FSlabs.size(); ++i) {
    UnpoisonMemory(FSlabs[i], FSlabBytes[i]);
    ::operator delete(FSlabs[i]);
  }
}

// The first call fixes the item size from its Size; later sizes are not looked at.
void* TTabrixItemPool::Allocate(std::size_t Size) {
  if (FFree != nullptr) {
    TFreeItem* item = FFree;
    UnpoisonMemory(item, FItemBytes);
    FFree = item->Next;
    return item;
  }
  if (FUnusedItems == 0) {
    if (FItemBytes == 0) {
      constexpr std::size_t align = alignof(std::max_align_t) < 8 ? alignof(std::max_align_t) : 8;
      // Rounds up to the alignment and never below one free-list link, so a freed item can hold
      // Next. With an 8-byte alignment, a Size of 12 gives (12 + 7) / 8 * 8 = 16 bytes.
      FItemBytes = std::max(sizeof(TFreeItem), (Size + align - 1) / align * align);
    }
    // Starting from zero, slabs hold 16, then 32, 64 and so on up to 4096 items each.
    FSlabItems = std::clamp(FSlabItems * 2, kFirstSlabItems, kLargestSlabItems);
    // Both vectors grow before the slab is allocated, so the push_backs below cannot throw and
    // leak the new slab.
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

void TTabrixItemPool::Free(void* Item) noexcept {
  auto* freed = static_cast<TFreeItem*>(Item);
  freed->Next = FFree;
  FFree = freed;
  // Poisoned after Next is written; Allocate unpoisons the item before reading Next back.
  PoisonMemory(freed, FItemBytes);
}
