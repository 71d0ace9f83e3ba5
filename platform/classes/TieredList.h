#pragma once
// A list of pointers read by position at once, as a vector is, that inserts and erases in the
// middle without moving everything after the position: the list is cut into blocks of 2^k slots,
// each a ring, every block full but the last. An insertion shifts the items of its own block and
// passes one item on from each later block to the next, where a vector moves half the list. The
// blocks grow with the list (four times as many items a block as there are blocks at least), so
// a million items move about a thousand pointers an insertion where a vector moves half a million.
//
// Beside each item the list can keep a sort key that its owner gives it: a bisection then reads
// the keys from the blocks, where reading them from the items would miss the cache at every
// step. The keys stay right while items are inserted with their keys and erased; any other change
// (an item written or added without its key, a new layout from outside) forgets them all, and the
// owner gives them again (SetKeys) before it searches by them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

template <class T>
class TTieredList {
  static_assert(std::is_trivially_copyable_v<T>, "the blocks move their items as plain values");

 public:
  using TKey = std::uint64_t;

 private:
  struct TSlot {
    T Value;
    TKey Key;
  };

 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    const_iterator(const TTieredList* AList, std::size_t AIndex) : FList(AList), FIndex(AIndex) {}
    reference operator*() const { return (*FList)[FIndex]; }
    reference operator[](difference_type Offset) const { return (*FList)[FIndex + Offset]; }
    const_iterator& operator++() {
      ++FIndex;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++FIndex;
      return before;
    }
    const_iterator& operator--() {
      --FIndex;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator before = *this;
      --FIndex;
      return before;
    }
    const_iterator& operator+=(difference_type Offset) {
      FIndex += Offset;
      return *this;
    }
    const_iterator& operator-=(difference_type Offset) {
      FIndex -= Offset;
      return *this;
    }
    friend const_iterator operator+(const_iterator It, difference_type Offset) { return It += Offset; }
    friend const_iterator operator+(difference_type Offset, const_iterator It) { return It += Offset; }
    friend const_iterator operator-(const_iterator It, difference_type Offset) { return It -= Offset; }
    friend difference_type operator-(const const_iterator& A, const const_iterator& B) {
      return static_cast<difference_type>(A.FIndex) - static_cast<difference_type>(B.FIndex);
    }
    friend bool operator==(const const_iterator& A, const const_iterator& B) { return A.FIndex == B.FIndex; }
    friend auto operator<=>(const const_iterator& A, const const_iterator& B) { return A.FIndex <=> B.FIndex; }

   private:
    const TTieredList* FList = nullptr;
    std::size_t FIndex = 0;
  };

  TTieredList() = default;
  TTieredList(const TTieredList& Other) { CopyFrom(Other); }
  TTieredList& operator=(const TTieredList& Other) {
    if (this != &Other) CopyFrom(Other);
    return *this;
  }
  TTieredList(TTieredList&&) noexcept = default;
  TTieredList& operator=(TTieredList&&) noexcept = default;
  ~TTieredList() = default;

  std::size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  const T& operator[](std::size_t Index) const { return Slot(Index).Value; }
  // Writing an item through it may change its key.
  T& operator[](std::size_t Index) {
    FKeysKept = false;
    return Slot(Index).Value;
  }
  const T& back() const { return Slot(FSize - 1).Value; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, FSize); }

  void push_back(T Value) {
    FKeysKept = false;
    Append({Value, 0});
  }

  void pop_back() {
    --FSize;
    DropSpareBlocks();
  }

  // Value goes to position Index (0 .. size); the items from there on move one place on.
  void insert(std::size_t Index, T Value) {
    FKeysKept = false;
    InsertSlot(Index, {Value, 0});
  }
  // The same with the item's key, which keeps the keys.
  void insert(std::size_t Index, T Value, TKey Key) { InsertSlot(Index, {Value, Key}); }

  // Whether every item's key is known, and the key of the item at Index when it is.
  bool KeysKept() const { return FKeysKept; }
  TKey KeyAt(std::size_t Index) const { return Slot(Index).Key; }
  // Gives every item its key, KeyOf(item). The keys only repeat what the items hold, so a list
  // read as constant may learn them.
  template <class TKeyOf>
  void SetKeys(TKeyOf KeyOf) const {
    for (std::size_t i = 0; i < FSize; ++i) Slot(i).Key = KeyOf(Slot(i).Value);
    FKeysKept = true;
  }
  void ForgetKeys() { FKeysKept = false; }
  // The keys were all kept but for the item at Index (added, or moved, without its key), which
  // gets Key.
  void KeepKeysWith(std::size_t Index, TKey Key) {
    Slot(Index).Key = Key;
    FKeysKept = true;
  }

  // The item at Index goes; the items after it move one place back.
  void erase(std::size_t Index) {
    const std::size_t block = Index >> FShift;
    const std::size_t last = (FSize - 1) >> FShift;
    const std::size_t held = block == last ? FSize - (block << FShift) : BlockSize();
    FBlocks[block].Erase(Index & FMask, held, FMask);
    for (std::size_t later = block + 1; later <= last; ++later) {
      FBlocks[later - 1].At(FMask, FMask) = FBlocks[later].PopFront(FMask);
    }
    --FSize;
    DropSpareBlocks();
  }

  void clear() {
    FBlocks.clear();
    FSize = 0;
    FKeysKept = true;
    FShift = kFewestShift;
    FMask = (std::size_t{1} << FShift) - 1;
  }

  // Room for Count items without laying the blocks out again.
  void reserve(std::size_t Count) {
    const unsigned shift = ShiftFor(Count);
    if (shift > FShift) Relayout(shift);
    FBlocks.reserve((Count >> FShift) + 1);
  }

  // Calls Visit with every item in order, block by block.
  template <class TVisit>
  void ForEach(TVisit Visit) const {
    for (std::size_t start = 0; start < FSize; start += BlockSize()) {
      const TBlock& block = FBlocks[start >> FShift];
      const std::size_t held = std::min(BlockSize(), FSize - start);
      for (std::size_t offset = 0; offset < held; ++offset) Visit(block.Slots[(block.Head + offset) & FMask].Value);
    }
  }

  std::vector<T> ToVector() const {
    std::vector<T> items;
    items.reserve(FSize);
    ForEachStretch([&items](const TSlot* First, const TSlot* Last) {
      std::transform(First, Last, std::back_inserter(items), [](const TSlot& Slot) { return Slot.Value; });
    });
    return items;
  }

  void Assign(const std::vector<T>& Items) {
    AssignEach(Items.size(), [&Items](std::size_t Index) { return Items[Index]; });
  }
  // Count items, the one at Index being At(Index), written straight into the blocks; their keys
  // are not known.
  template <class ItemAt>
  void AssignEach(std::size_t Count, ItemAt At) {
    LayOut(Count, ShiftFor(Count), [&At](std::size_t Start, std::size_t End, TSlot* Slots) {
      for (std::size_t index = Start; index < End; ++index) *Slots++ = {At(index), 0};
    });
    FKeysKept = Count == 0;
  }

 private:
  void Append(TSlot Item) {
    if (FSize == Capacity()) FBlocks.emplace_back(BlockSize());
    ++FSize;
    Slot(FSize - 1) = Item;
    GrowBlocksWhenMany();
  }

  void InsertSlot(std::size_t Index, TSlot Value) {
    if (Index == FSize) {
      Append(Value);
      return;
    }
    if (FSize == Capacity()) FBlocks.emplace_back(BlockSize());
    const std::size_t block = Index >> FShift;
    const std::size_t last = FSize >> FShift;  // the block the list's new last item lands in
    for (std::size_t later = last; later > block; --later) {
      FBlocks[later].PushFront(FBlocks[later - 1].At(FMask, FMask), FMask);
    }
    // The block's own last item has gone on (or it is the last block, with room to spare).
    const std::size_t held = block == last ? FSize - (block << FShift) : FMask;
    FBlocks[block].Insert(Index & FMask, held, Value, FMask);
    ++FSize;
    GrowBlocksWhenMany();
  }

  // Calls Visit(First, Last) with the slots in order, a stretch that lies side by side in memory
  // at a time.
  template <class TVisit>
  void ForEachStretch(TVisit Visit) const {
    for (std::size_t start = 0; start < FSize; start += BlockSize()) {
      const TBlock& block = FBlocks[start >> FShift];
      const std::size_t held = std::min(BlockSize(), FSize - start);
      // A ring's items run from its head to the end of its slots, and on from the first slot.
      const std::size_t beforeWrap = std::min(held, BlockSize() - block.Head);
      Visit(&block.Slots[block.Head], &block.Slots[block.Head] + beforeWrap);
      Visit(&block.Slots[0], &block.Slots[0] + (held - beforeWrap));
    }
  }

  std::vector<TSlot> ToSlots() const {
    std::vector<TSlot> items;
    items.reserve(FSize);
    ForEachStretch([&items](const TSlot* First, const TSlot* Last) { items.insert(items.end(), First, Last); });
    return items;
  }

  void CopyFrom(const TTieredList& Other) {
    LayOut(Other.ToSlots(), ShiftFor(Other.size()));
    FKeysKept = Other.FKeysKept;
  }

  // The smallest blocks hold 64 items: a list of a few pointers costs one block of a kilobyte
  // with their keys.
  static constexpr unsigned kFewestShift = 6;

  struct TBlock {
    // A slot is written before it is read: filling the block with zeros first would double what
    // laying out a list costs.
    explicit TBlock(std::size_t Size) : Slots(std::make_unique_for_overwrite<TSlot[]>(Size)) {}
    std::unique_ptr<TSlot[]> Slots;
    std::size_t Head = 0;

    TSlot& At(std::size_t Offset, std::size_t Mask) { return Slots[(Head + Offset) & Mask]; }
    void PushFront(TSlot Value, std::size_t Mask) {
      Head = (Head - 1) & Mask;
      Slots[Head] = Value;
    }
    TSlot PopFront(std::size_t Mask) {
      const TSlot value = Slots[Head];
      Head = (Head + 1) & Mask;
      return value;
    }
    // Value goes to Offset in a block holding Held items (fewer than it has room for), moving
    // whichever side of Offset is shorter.
    void Insert(std::size_t Offset, std::size_t Held, TSlot Value, std::size_t Mask) {
      if (Offset < Held - Offset) {
        Head = (Head - 1) & Mask;
        for (std::size_t i = 0; i < Offset; ++i) At(i, Mask) = At(i + 1, Mask);
      } else {
        for (std::size_t i = Held; i > Offset; --i) At(i, Mask) = At(i - 1, Mask);
      }
      At(Offset, Mask) = Value;
    }
    // The item at Offset goes from a block holding Held items; the block's last slot is free after.
    void Erase(std::size_t Offset, std::size_t Held, std::size_t Mask) {
      if (Offset < Held - 1 - Offset) {
        for (std::size_t i = Offset; i > 0; --i) At(i, Mask) = At(i - 1, Mask);
        Head = (Head + 1) & Mask;
      } else {
        for (std::size_t i = Offset; i + 1 < Held; ++i) At(i, Mask) = At(i + 1, Mask);
      }
    }
  };

  std::size_t BlockSize() const { return FMask + 1; }
  std::size_t Capacity() const { return FBlocks.size() << FShift; }
  TSlot& Slot(std::size_t Index) const {
    const TBlock& block = FBlocks[Index >> FShift];
    return block.Slots[(block.Head + (Index & FMask)) & FMask];
  }

  // The block size that keeps about four times as many items a block as there are blocks: what an
  // insertion moves inside its block then balances what it passes on from block to block.
  static unsigned ShiftFor(std::size_t Count) {
    unsigned shift = kFewestShift;
    while ((Count >> shift) > (std::size_t{1} << shift) / 4) ++shift;
    return shift;
  }

  void GrowBlocksWhenMany() {
    if (FBlocks.size() > BlockSize() / 4 + 1) Relayout(FShift + 1);
  }

  // At most one empty block stays behind the items, so that adding and removing at a block's edge
  // does not allocate every time; blocks become smaller once there are few of them.
  void DropSpareBlocks() {
    while (FBlocks.size() > 1 && ((FBlocks.size() - 1) << FShift) >= FSize + BlockSize()) FBlocks.pop_back();
    if (FShift > kFewestShift && FBlocks.size() < BlockSize() / 64) Relayout(FShift - 1);
  }

  void Relayout(unsigned Shift) { LayOut(ToSlots(), Shift); }

  void LayOut(const std::vector<TSlot>& Items, unsigned Shift) {
    LayOut(Items.size(), Shift, [&Items](std::size_t Start, std::size_t End, TSlot* Slots) {
      std::copy(Items.begin() + static_cast<std::ptrdiff_t>(Start), Items.begin() + static_cast<std::ptrdiff_t>(End),
                Slots);
    });
  }

  // Fill(Start, End, Slots) writes the items Start .. End - 1 into a new block's first slots.
  template <class FillBlock>
  void LayOut(std::size_t Count, unsigned Shift, FillBlock Fill) {
    FBlocks.clear();
    FShift = Shift;
    FMask = (std::size_t{1} << FShift) - 1;
    FBlocks.reserve((Count >> FShift) + 1);
    for (std::size_t start = 0; start < Count; start += BlockSize()) {
      Fill(start, std::min(start + BlockSize(), Count), FBlocks.emplace_back(BlockSize()).Slots.get());
    }
    FSize = Count;
  }

  std::vector<TBlock> FBlocks;
  std::size_t FSize = 0;
  unsigned FShift = kFewestShift;
  std::size_t FMask = (std::size_t{1} << kFewestShift) - 1;
  mutable bool FKeysKept = true;
};
