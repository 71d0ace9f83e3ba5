#include "platform/system/SmallBlocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "platform/system/AddressChecker.h"

namespace {

constexpr std::size_t kGrain = 8;
// Slabs lie on multiples of their size, so that a block finds its slab from its own address.
constexpr std::size_t kSlabBytes = std::size_t{64} * 1024;

struct TFreeBlock {
  TFreeBlock* Next;
};

}  // namespace

// The head of a slab; its blocks follow.
struct TSmallBlockSlab {
  // The neighbours in the list of slabs of this block size that are not full.
  TSmallBlockSlab* Prev = nullptr;
  TSmallBlockSlab* Next = nullptr;
  bool Listed = false;
  std::size_t BlockBytes = 0;
  std::size_t Live = 0;
  // Blocks freed, then memory never used.
  TFreeBlock* Free = nullptr;
  char* Unused = nullptr;
  char* End = nullptr;

  bool HasFreeBlock() const { return Free != nullptr || static_cast<std::size_t>(End - Unused) >= BlockBytes; }
};

namespace {

using TSlab = TSmallBlockSlab;
constexpr std::size_t kHeadBytes = (sizeof(TSlab) + kGrain - 1) / kGrain * kGrain;

std::size_t SizeIndex(std::size_t Bytes) { return (Bytes + kGrain - 1) / kGrain - 1; }

TSlab* MapSlab(std::size_t BlockBytes) {
  // Twice the size is mapped so that an aligned slab lies inside; the rest is unmapped again.
  void* mapped = mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + kSlabBytes - 1) & ~(kSlabBytes - 1);
  // NOLINTBEGIN(performance-no-int-to-ptr): the slab's edges are computed addresses
  if (aligned > start) munmap(mapped, aligned - start);
  munmap(reinterpret_cast<void*>(aligned + kSlabBytes), start + kSlabBytes - aligned);
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the mapping is the slab's owner, unmapped by UnmapSlab
  auto* slab = new (reinterpret_cast<void*>(aligned)) TSlab;
  // NOLINTEND(performance-no-int-to-ptr)
  slab->BlockBytes = BlockBytes;
  slab->Unused = reinterpret_cast<char*>(aligned) + kHeadBytes;
  slab->End = reinterpret_cast<char*>(aligned) + kSlabBytes;
  PoisonMemory(slab->Unused, slab->End - slab->Unused);
  return slab;
}

void UnmapSlab(TSlab* Slab) {
  // Memory mapped at this address later must not look freed.
  UnpoisonMemory(Slab, kSlabBytes);
  munmap(Slab, kSlabBytes);
}

void Link(TSlab*& Head, TSlab* Slab) {
  Slab->Prev = nullptr;
  Slab->Next = Head;
  if (Head != nullptr) Head->Prev = Slab;
  Head = Slab;
  Slab->Listed = true;
}

void Unlink(TSlab*& Head, TSlab* Slab) {
  if (Slab->Prev != nullptr) {
    Slab->Prev->Next = Slab->Next;
  } else {
    Head = Slab->Next;
  }
  if (Slab->Next != nullptr) Slab->Next->Prev = Slab->Prev;
  Slab->Prev = Slab->Next = nullptr;
  Slab->Listed = false;
}

}  // namespace

TSmallBlockPool::~TSmallBlockPool() {
  for (TSlab* head : FNotFull) {
    while (head != nullptr) {
      TSlab* slab = head;
      Unlink(head, slab);
      if (slab->Live == 0) UnmapSlab(slab);
    }
  }
}

void* TSmallBlockPool::Allocate(std::size_t Bytes) {
  const std::size_t size = SizeIndex(Bytes);
  const std::lock_guard<std::mutex> lock(FLock);
  TSlab*& head = FNotFull.at(size);
  if (head == nullptr) Link(head, MapSlab((size + 1) * kGrain));
  TSlab* slab = head;
  void* block = slab->Free != nullptr ? static_cast<void*>(slab->Free) : slab->Unused;
  UnpoisonMemory(block, slab->BlockBytes);
  if (block == slab->Free) {
    slab->Free = slab->Free->Next;
  } else {
    slab->Unused += slab->BlockBytes;
  }
  ++slab->Live;
  if (!slab->HasFreeBlock()) Unlink(head, slab);
  return block;
}

void TSmallBlockPool::Free(void* Block, std::size_t Bytes) noexcept {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the slab's head is at the aligned address below
  auto* slab = reinterpret_cast<TSlab*>(reinterpret_cast<uintptr_t>(Block) & ~(kSlabBytes - 1));
  const std::lock_guard<std::mutex> lock(FLock);
  TSlab*& head = FNotFull[SizeIndex(Bytes)];
  auto* freed = static_cast<TFreeBlock*>(Block);
  freed->Next = slab->Free;
  slab->Free = freed;
  PoisonMemory(Block, slab->BlockBytes);
  --slab->Live;
  if (!slab->Listed) Link(head, slab);
  // One empty slab per size stays, so that a block allocated and freed again and again does not
  // map and unmap a slab each time.
  if (slab->Live == 0 && (slab->Prev != nullptr || slab->Next != nullptr)) {
    Unlink(head, slab);
    UnmapSlab(slab);
  }
}

#if defined(KP_ADDRESS_CHECKED)

void* SmallBlocks::Allocate(std::size_t Bytes) { return ::operator new(Bytes); }

void SmallBlocks::Free(void* Block, std::size_t /*Bytes*/) noexcept { ::operator delete(Block); }

#else

namespace {

// Made once and never destroyed, so that blocks freed while the program exits still find it.
TSmallBlockPool& Pool() {
  static TSmallBlockPool& pool = *new TSmallBlockPool;  // NOLINT(cppcoreguidelines-owning-memory): never freed
  return pool;
}

}  // namespace

void* SmallBlocks::Allocate(std::size_t Bytes) { return Pool().Allocate(Bytes); }

void SmallBlocks::Free(void* Block, std::size_t Bytes) noexcept { Pool().Free(Block, Bytes); }

#endif
