#pragma once
// A list of pointers read by position, as a vector is, that inserts and erases in the middle in
// O(log n): the items lie in blocks of at most kBlockSlots, each at least a quarter full but the
// last (a list's lone block may also be smaller, and grows as a vector does), and a tree of the
// blocks' counts finds the block of a position. An insertion moves the items after it in its own
// block only; a full block splits in two, a block fallen below a quarter joins the next block or
// shares with it.
// Reading positions one after the other stays in the block read last without asking the tree.
//
// Beside each item the list can keep a sort key that its owner gives it: a search by key
// (LowerBound) then reads the blocks' first keys and one block's keys, where reading them from
// the items would miss the cache at every step. The keys stay right while items are inserted with
// their keys and erased; any other change (an item written or added without its key, a new layout
// from outside) forgets them all, and the owner gives them again (SetKeys) before it searches by
// them. A search may start from a mark its caller kept of where an earlier one ended: reading
// across the order (the next cell of each of a few lines in turn) then finds each key beside the
// last one of its line without looking up its block.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/classes/CountTree.h"

template <class T>
class TTieredList {
  static_assert(std::is_trivially_copyable_v<T>, "the blocks move their items as plain values");

 public:
  using TKey = std::uint64_t;

  // Where a search by key ended: its position, and the block it lay in with that block's first
  // position while the list's positions are as they were then (Layout). Any insertion, erasure
  // or new layout makes the block stale, and a search from a stale mark ignores it.
  struct TSearchMark {
    std::size_t Position = 0;
    std::size_t Block = 0;
    std::size_t BlockStart = 0;
    std::uint64_t Layout = 0;
  };

 private:
  struct TSlot {
    T Value;
    TKey Key;
  };

  // An iterator over the positions of what is read by position: the list, or one block's items.
  template <class TSource>
  class TPositionIterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    TPositionIterator() = default;
    TPositionIterator(const TSource* ASource, std::size_t AIndex) : FSource(ASource), FIndex(AIndex) {}
    reference operator*() const { return (*FSource)[FIndex]; }
    reference operator[](difference_type Offset) const { return (*FSource)[FIndex + Offset]; }
    TPositionIterator& operator++() {
      ++FIndex;
      return *this;
    }
    TPositionIterator operator++(int) {
      TPositionIterator before = *this;
      ++FIndex;
      return before;
    }
    TPositionIterator& operator--() {
      --FIndex;
      return *this;
    }
    TPositionIterator operator--(int) {
      TPositionIterator before = *this;
      --FIndex;
      return before;
    }
    TPositionIterator& operator+=(difference_type Offset) {
      FIndex += Offset;
      return *this;
    }
    TPositionIterator& operator-=(difference_type Offset) {
      FIndex -= Offset;
      return *this;
    }
    friend TPositionIterator operator+(TPositionIterator It, difference_type Offset) { return It += Offset; }
    friend TPositionIterator operator+(difference_type Offset, TPositionIterator It) { return It += Offset; }
    friend TPositionIterator operator-(TPositionIterator It, difference_type Offset) { return It -= Offset; }
    friend difference_type operator-(const TPositionIterator& A, const TPositionIterator& B) {
      return static_cast<difference_type>(A.FIndex) - static_cast<difference_type>(B.FIndex);
    }
    friend bool operator==(const TPositionIterator& A, const TPositionIterator& B) { return A.FIndex == B.FIndex; }
    friend auto operator<=>(const TPositionIterator& A, const TPositionIterator& B) { return A.FIndex <=> B.FIndex; }

   private:
    const TSource* FSource = nullptr;
    std::size_t FIndex = 0;
  };

 public:
  using const_iterator = TPositionIterator<TTieredList>;

  TTieredList() = default;
  TTieredList(const TTieredList& Other) { CopyFrom(Other); }
  TTieredList& operator=(const TTieredList& Other) {
    if (this != &Other) CopyFrom(Other);
    return *this;
  }
  TTieredList(TTieredList&& Other) noexcept { Swap(Other); }
  TTieredList& operator=(TTieredList&& Other) noexcept {
    TTieredList taken;
    taken.Swap(Other);
    Swap(taken);
    return *this;
  }
  ~TTieredList() = default;

  std::size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  const T& operator[](std::size_t Index) const { return SlotAt(Locate(Index)).Value; }
  // Writing an item through it may change its key.
  T& operator[](std::size_t Index) {
    FKeysKept = false;
    return SlotAt(Locate(Index)).Value;
  }
  // The last item, read without looking up its block or forgetting the block read last.
  const T& back() const { return FBlocks.back()[FCounts.back() - 1].Value; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, FSize); }

  void push_back(T Value) { insert(FSize, Value); }
  void pop_back() { erase(FSize - 1); }

  // Value goes to position Index (0 .. size); the items from there on move one place on.
  void insert(std::size_t Index, T Value) {
    FKeysKept = false;
    InsertSlot(Index, {Value, 0});
  }
  // The same with the item's key, which keeps the keys.
  void insert(std::size_t Index, T Value, TKey Key) { InsertSlot(Index, {Value, Key}); }

  // The item at Index goes; the items after it move one place back.
  void erase(std::size_t Index) {
    const TPlace place = Locate(Index);
    TSlot* held = FBlocks[place.Block].get();
    std::size_t& count = FCounts[place.Block];
    std::copy(held + place.Offset + 1, held + count, held + place.Offset);
    --count;
    --FSize;
    ++FLayout;
    FTree.Add(place.Block, -1);
    if (place.Offset == 0) FFirstKeys[place.Block] = held[0].Key;
    Moved(place.Block, Index - place.Offset, -1);
    // The last block may hold few items, as it does while the list grows at its end; so a list
    // shrinking at its end only lets go of its emptied last blocks.
    if (place.Block + 1 < FBlocks.size()) {
      if (count < kFewestSlotsInBlock) JoinWithNeighbour(place.Block);
    } else if (count == 0 && place.Block > 0) {
      DropLastBlock();
    }
  }

  // Whether every item's key is known, and the key of the item at Index when it is.
  bool KeysKept() const { return FKeysKept; }
  TKey KeyAt(std::size_t Index) const { return SlotAt(Locate(Index)).Key; }
  // Gives every item its key, KeyOf(item). The keys only repeat what the items hold, so a list
  // read as constant may learn them.
  template <class TKeyOf>
  void SetKeys(TKeyOf KeyOf) const {
    for (std::size_t block = 0; block < FBlocks.size(); ++block) {
      TSlot* held = FBlocks[block].get();
      for (std::size_t offset = 0; offset < FCounts[block]; ++offset) held[offset].Key = KeyOf(held[offset].Value);
      if (FCounts[block] > 0) FFirstKeys[block] = held[0].Key;
    }
    FKeysKept = true;
  }
  void ForgetKeys() { FKeysKept = false; }
  // The keys were all kept but for the item at Index (added, or moved, without its key), which
  // gets Key.
  void KeepKeysWith(std::size_t Index, TKey Key) {
    const TPlace place = Locate(Index);
    SlotAt(place).Key = Key;
    if (place.Offset == 0) FFirstKeys[place.Block] = Key;
    FKeysKept = true;
  }

  // Where a search by key ends: the position of the first item whose key is not below the key,
  // and whether that item's key is the key (Found), and then the item.
  struct TKeyPlace {
    std::size_t Position = 0;
    bool Found = false;
    T Item{};
  };

  // While the keys are kept (a list ordered by them): the place of Key. The search starts at Mark
  // where Key lies in the block it names, else in the block read last, and reads no other block
  // then; Mark is left where this search ended.
  TKeyPlace LowerBound(TKey Key, TSearchMark& Mark) const {
    if (FSize == 0) {
      Mark = {};
      return {};
    }
    std::size_t block = Mark.Block;
    std::size_t start = Mark.BlockStart;
    // Unsigned: a position before the block wraps, and the search starts at the block's end.
    std::size_t guess = Mark.Position - start;
    if (Mark.Layout != FLayout || !KeyInBlock(Key, block)) {
      block = KeyInBlock(Key, FLastRead.Block) ? FLastRead.Block : BlockOfKey(Key);
      start = StartOf(block);
      guess = GuessInBlock(block, Key);
    }
    const TSlot* held = FBlocks[block].get();
    const std::size_t count = FCounts[block];
    const std::size_t offset = LowerBoundInBlock(held, count, Key, std::min(guess, count - 1));
    Remember(block, start);
    Mark = {start + offset, block, start, FLayout};
    // Key lies below the next block's first key: past this block's items nothing holds it.
    if (offset < count && held[offset].Key == Key) return {start + offset, true, held[offset].Value};
    return {start + offset, false, T{}};
  }

  void clear() {
    FBlocks.clear();
    FCounts.clear();
    FFirstKeys.clear();
    FTree.Build(FCounts);
    FSize = 0;
    FKeysKept = true;
    FFirstCapacity = kFewestSlots;
    ForgetReads();
    ++FLayout;
  }

  // Room for Count items without growing the list's lone block again and again.
  void reserve(std::size_t Count) {
    FBlocks.reserve(Count / kBlockSlots + 1);
    FCounts.reserve(Count / kBlockSlots + 1);
    FFirstKeys.reserve(Count / kBlockSlots + 1);
    if (FBlocks.size() <= 1 && FFirstCapacity < kBlockSlots && Count > FFirstCapacity) GrowLoneBlock(Count);
  }

  // Calls Visit with every item in order, block by block.
  template <class TVisit>
  void ForEach(TVisit Visit) const {
    for (std::size_t block = 0; block < FBlocks.size(); ++block) {
      const TSlot* held = FBlocks[block].get();
      for (std::size_t offset = 0; offset < FCounts[block]; ++offset) Visit(held[offset].Value);
    }
  }

  // Calls Visit with the items from position First on, in order, until one answers false.
  template <class TVisit>
  void ForEachFrom(std::size_t First, TVisit Visit) const {
    if (First >= FSize) return;
    const TPlace place = Locate(First);
    std::size_t offset = place.Offset;
    for (std::size_t block = place.Block; block < FBlocks.size(); ++block, offset = 0) {
      const TSlot* held = FBlocks[block].get();
      for (; offset < FCounts[block]; ++offset) {
        if (!Visit(held[offset].Value)) return;
      }
    }
  }

  std::vector<T> ToVector() const {
    std::vector<T> items;
    items.reserve(FSize);
    // A block's items go in one insertion, which neither fills the vector first nor checks its
    // room item by item.
    for (std::size_t block = 0; block < FBlocks.size(); ++block) {
      const TBlockValues values{FBlocks[block].get()};
      items.insert(items.end(), TValuesIterator(&values, 0), TValuesIterator(&values, FCounts[block]));
    }
    return items;
  }

  void Assign(const std::vector<T>& Items) {
    AssignEach(Items.size(), [&Items](std::size_t Index) { return Items[Index]; });
  }
  // Count items, the one at Index being At(Index), written straight into the blocks; their keys
  // are not known.
  template <class ItemAt>
  void AssignEach(std::size_t Count, ItemAt At) {
    LayOut(Count, [&At](std::size_t Start, std::size_t End, TSlot* Slots) {
      for (std::size_t index = Start; index < End; ++index) *Slots++ = {At(index), 0};
    });
    FKeysKept = Count == 0;
  }

 private:
  // A block holds this many items at most (a block of pointers and keys takes 4 KB): moving the
  // items after an insertion inside it costs about what finding its block costs.
  static constexpr std::size_t kBlockSlots = 256;
  // Fewer than this many items, and a block other than the last joins the next one.
  static constexpr std::size_t kFewestSlotsInBlock = kBlockSlots / 4;
  // Two neighbours holding at most this many together become one block, which then takes a
  // quarter of a block's insertions before it splits again; more, and they share them evenly.
  static constexpr std::size_t kMostSlotsJoined = kBlockSlots * 3 / 4;
  // The smallest lone block: a list of a few pointers costs a quarter of a kilobyte.
  static constexpr std::size_t kFewestSlots = 16;
  static constexpr std::size_t kNoBlock = std::numeric_limits<std::size_t>::max();

  struct TPlace {
    std::size_t Block;
    std::size_t Offset;
  };
  // A block and the position of its first item.
  struct TMark {
    std::size_t Block = kNoBlock;
    std::size_t Start = 0;
  };

  // The items of a block, read by offset.
  struct TBlockValues {
    const TSlot* Slots;
    const T& operator[](std::size_t Offset) const { return Slots[Offset].Value; }
  };
  using TValuesIterator = TPositionIterator<TBlockValues>;

  // A slot is written before it is read: filling a block with zeros first would double what
  // laying out a list costs.
  static std::unique_ptr<TSlot[]> NewBlock(std::size_t Slots) { return std::make_unique_for_overwrite<TSlot[]>(Slots); }

  // Whether Key lies in the block's range of keys: from its first key to below the next block's.
  bool KeyInBlock(TKey Key, std::size_t Block) const {
    return Block < FBlocks.size() && FFirstKeys[Block] <= Key &&
           (Block + 1 == FBlocks.size() || Key < FFirstKeys[Block + 1]);
  }

  // The last block whose first key is not above Key (the first block when none is), found
  // without a branch on the keys, which a search at random could not foretell.
  std::size_t BlockOfKey(TKey Key) const {
    std::size_t block = 0;
    for (std::size_t length = FBlocks.size(); length > 1;) {
      const std::size_t half = length / 2;
      block = FFirstKeys[block + half] <= Key ? block + half : block;
      length -= half;
    }
    return block;
  }

  // The offset in the block (below its count) where Key lies, were its keys spread evenly from
  // its first key to the next block's (to its own last in the last block), as a grid's cells
  // about are: a search started there reads a line or two of a block that is not in the cache,
  // where a bisection misses at each step.
  std::size_t GuessInBlock(std::size_t Block, TKey Key) const {
    const TKey low = FFirstKeys[Block];
    const std::size_t count = FCounts[Block];
    if (count == 0 || Key <= low) return 0;
    const double span = Block + 1 < FBlocks.size() ? static_cast<double>(FFirstKeys[Block + 1] - low)
                                                   : static_cast<double>(FBlocks[Block][count - 1].Key - low) + 1;
    // A key beyond the last block's last key would put the guess past any count.
    const double share = std::min(1.0, static_cast<double>(Key - low) / span);
    return std::min(count - 1, static_cast<std::size_t>(share * static_cast<double>(count)));
  }

  // The offset of the first of Count slots whose key is not below Key, searched from offset
  // Guess (below Count) in steps that double.
  static std::size_t LowerBoundInBlock(const TSlot* Held, std::size_t Count, TKey Key, std::size_t Guess) {
    if (Count == 0) return 0;
    // The first key not below Key lies in low .. high.
    std::size_t low = 0;
    std::size_t high = Guess;
    if (Held[Guess].Key < Key) {
      std::size_t step = 1;
      low = Guess + 1;
      while (low + step - 1 < Count && Held[low + step - 1].Key < Key) {
        low += step;
        step *= 2;
      }
      high = std::min(Count, low + step - 1);
    } else {
      std::size_t step = 1;
      while (high >= step && Held[high - step].Key >= Key) {
        high -= step;
        step *= 2;
      }
      low = high >= step ? high - step + 1 : 0;
    }
    return static_cast<std::size_t>(
        std::partition_point(Held + low, Held + high, [Key](const TSlot& Slot) { return Slot.Key < Key; }) - Held);
  }

  TSlot& SlotAt(TPlace Place) const { return FBlocks[Place.Block][Place.Offset]; }
  std::size_t CapacityOf(std::size_t Block) const { return Block == 0 ? FFirstCapacity : kBlockSlots; }

  // The block and offset of position Index (below size). The block read last, the one after it
  // and the block read before answer without the tree.
  TPlace Locate(std::size_t Index) const {
    if (FLastRead.Block < FBlocks.size()) {
      // Unsigned: a position before the block wraps to a large offset.
      const std::size_t offset = Index - FLastRead.Start;
      if (offset < FCounts[FLastRead.Block]) return {FLastRead.Block, offset};
      const std::size_t next = FLastRead.Block + 1;
      if (next < FBlocks.size() && offset - FCounts[FLastRead.Block] < FCounts[next]) {
        FLastRead = {next, FLastRead.Start + FCounts[FLastRead.Block]};
        return {next, Index - FLastRead.Start};
      }
    }
    if (FReadBefore.Block < FBlocks.size() && Index - FReadBefore.Start < FCounts[FReadBefore.Block]) {
      std::swap(FLastRead, FReadBefore);
      return {FLastRead.Block, Index - FLastRead.Start};
    }
    std::size_t start = 0;
    const std::size_t block = FTree.PartOf(Index, start);
    Remember(block, start);
    return {block, Index - start};
  }

  std::size_t StartOf(std::size_t Block) const {
    if (Block == FLastRead.Block) return FLastRead.Start;
    if (Block == FReadBefore.Block) {
      std::swap(FLastRead, FReadBefore);
      return FLastRead.Start;
    }
    Remember(Block, FTree.SumBefore(Block));
    return FLastRead.Start;
  }

  // The block with its first position becomes the one read last, the one read last before it.
  void Remember(std::size_t Block, std::size_t Start) const {
    if (Block != FLastRead.Block) FReadBefore = FLastRead;
    FLastRead = {Block, Start};
  }
  // An item was inserted (Delta 1) or erased (-1) in Block, which was read last.
  void Moved(std::size_t Block, std::size_t Start, std::ptrdiff_t Delta) {
    Remember(Block, Start);
    // A mark of no block moves too, harmlessly.
    if (FReadBefore.Block > Block) FReadBefore.Start += static_cast<std::size_t>(Delta);
  }
  void ForgetReads() { FLastRead = FReadBefore = {}; }

  void InsertSlot(std::size_t Index, TSlot Item) {
    if (FBlocks.empty()) AppendBlock(NewBlock(FFirstCapacity), 0);
    // The end of the list is the end of its last block, not the start of a block after it.
    TPlace place = Index == FSize ? TPlace{FBlocks.size() - 1, FCounts.back()} : Locate(Index);
    if (FCounts[place.Block] == CapacityOf(place.Block)) place = MakeRoomAt(place);
    TSlot* held = FBlocks[place.Block].get();
    std::size_t& count = FCounts[place.Block];
    std::copy_backward(held + place.Offset, held + count, held + count + 1);
    held[place.Offset] = Item;
    ++count;
    ++FSize;
    ++FLayout;
    FTree.Add(place.Block, 1);
    if (place.Offset == 0) FFirstKeys[place.Block] = Item.Key;
    Moved(place.Block, Index - place.Offset, 1);
  }

  // Place lies in a full block: the lone block of a short list grows, a list growing at its end
  // gets a new last block (so that a list laid out in order keeps its blocks full), and any other
  // full block splits in two. Returns where the item goes now.
  TPlace MakeRoomAt(TPlace Place) {
    if (FFirstCapacity < kBlockSlots) {
      GrowLoneBlock(FFirstCapacity * 2);
      return Place;
    }
    if (Place.Block + 1 == FBlocks.size() && Place.Offset == FCounts.back()) {
      AppendBlock(NewBlock(kBlockSlots), 0);
      return {Place.Block + 1, 0};
    }
    const std::size_t kept = FCounts[Place.Block] / 2;
    SplitBlock(Place.Block, kept);
    return Place.Offset <= kept ? Place : TPlace{Place.Block + 1, Place.Offset - kept};
  }

  // The list's only block gets room for Count items (up to a whole block).
  void GrowLoneBlock(std::size_t Count) {
    const std::size_t capacity = std::min(kBlockSlots, std::bit_ceil(Count));
    std::unique_ptr<TSlot[]> grown = NewBlock(capacity);
    if (FBlocks.empty()) {
      AppendBlock(std::move(grown), 0);
    } else {
      std::copy(FBlocks[0].get(), FBlocks[0].get() + FCounts[0], grown.get());
      FBlocks[0] = std::move(grown);
    }
    FFirstCapacity = capacity;
  }

  void AppendBlock(std::unique_ptr<TSlot[]> Block, std::size_t Count) {
    FFirstKeys.push_back(Count > 0 ? Block[0].Key : 0);
    FBlocks.push_back(std::move(Block));
    FCounts.push_back(Count);
    FTree.PushBack(Count);
  }

  // The block's items from Kept on go to a new block after it.
  void SplitBlock(std::size_t Block, std::size_t Kept) {
    std::unique_ptr<TSlot[]> later = NewBlock(kBlockSlots);
    const TSlot* held = FBlocks[Block].get();
    std::copy(held + Kept, held + FCounts[Block], later.get());
    const auto at = static_cast<std::ptrdiff_t>(Block + 1);
    FFirstKeys.insert(FFirstKeys.begin() + at, later[0].Key);
    FCounts.insert(FCounts.begin() + at, FCounts[Block] - Kept);
    FCounts[Block] = Kept;
    FBlocks.insert(FBlocks.begin() + at, std::move(later));
    BlocksChanged();
  }

  // The block, not the last, holds too few items: it joins the next block when the two fit in
  // three quarters of a block, else the two share their items evenly.
  void JoinWithNeighbour(std::size_t Block) {
    TSlot* first = FBlocks[Block].get();
    TSlot* second = FBlocks[Block + 1].get();
    const std::size_t firstCount = FCounts[Block];
    const std::size_t secondCount = FCounts[Block + 1];
    const std::size_t together = firstCount + secondCount;
    if (together <= kMostSlotsJoined) {
      std::copy(second, second + secondCount, first + firstCount);
      FCounts[Block] = together;
      const auto at = static_cast<std::ptrdiff_t>(Block + 1);
      FBlocks.erase(FBlocks.begin() + at);
      FCounts.erase(FCounts.begin() + at);
      FFirstKeys.erase(FFirstKeys.begin() + at);
      BlocksChanged();
      return;
    }
    // The second block's first items move to the end of the first.
    const std::size_t half = together / 2;
    const std::size_t moved = half - firstCount;
    std::copy(second, second + moved, first + firstCount);
    std::copy(second + moved, second + secondCount, second);
    FCounts[Block] = half;
    FCounts[Block + 1] = together - half;
    FTree.Add(Block, static_cast<std::ptrdiff_t>(moved));
    FTree.Add(Block + 1, -static_cast<std::ptrdiff_t>(moved));
    FFirstKeys[Block + 1] = second[0].Key;
    ForgetReads();
  }

  void DropLastBlock() {
    FBlocks.pop_back();
    FCounts.pop_back();
    FFirstKeys.pop_back();
    FTree.PopBack();
    ForgetReads();
  }

  // The blocks or their counts changed more than the tree follows one at a time.
  void BlocksChanged() {
    FTree.Build(FCounts);
    ForgetReads();
  }

  // Fill(Start, End, Slots) writes the items Start .. End - 1 into a new block's first slots:
  // every block full but the last, as a list that grew at its end has them.
  template <class FillBlock>
  void LayOut(std::size_t Count, FillBlock Fill) {
    clear();
    if (Count == 0) return;
    FFirstCapacity = std::min(kBlockSlots, std::bit_ceil(std::max(Count, kFewestSlots)));
    FBlocks.reserve(Count / kBlockSlots + 1);
    FCounts.reserve(Count / kBlockSlots + 1);
    FFirstKeys.reserve(Count / kBlockSlots + 1);
    for (std::size_t start = 0; start < Count; start += kBlockSlots) {
      const std::size_t end = std::min(start + kBlockSlots, Count);
      std::unique_ptr<TSlot[]> block = NewBlock(start == 0 ? FFirstCapacity : kBlockSlots);
      Fill(start, end, block.get());
      FFirstKeys.push_back(block[0].Key);
      FBlocks.push_back(std::move(block));
      FCounts.push_back(end - start);
    }
    FSize = Count;
    BlocksChanged();
  }

  void CopyFrom(const TTieredList& Other) {
    LayOut(Other.size(), [&Other](std::size_t Start, std::size_t End, TSlot* Slots) {
      for (std::size_t index = Start; index < End; ++index) *Slots++ = Other.SlotAt(Other.Locate(index));
    });
    FKeysKept = Other.FKeysKept;
  }

  void Swap(TTieredList& Other) noexcept {
    std::swap(FBlocks, Other.FBlocks);
    std::swap(FCounts, Other.FCounts);
    std::swap(FFirstKeys, Other.FFirstKeys);
    std::swap(FTree, Other.FTree);
    std::swap(FSize, Other.FSize);
    std::swap(FFirstCapacity, Other.FFirstCapacity);
    std::swap(FKeysKept, Other.FKeysKept);
    std::swap(FLastRead, Other.FLastRead);
    std::swap(FReadBefore, Other.FReadBefore);
    // Each list's layouts are numbered onward from both, so that no mark made on either before
    // holds after.
    FLayout = Other.FLayout = std::max(FLayout, Other.FLayout) + 1;
  }

  std::vector<std::unique_ptr<TSlot[]>> FBlocks;
  // Items in each block, and the tree of those counts.
  std::vector<std::size_t> FCounts;
  TCountTree FTree;
  // The key of each block's first slot, whether the keys are kept or not, for a search by key to
  // read without touching the blocks.
  mutable std::vector<TKey> FFirstKeys;
  std::size_t FSize = 0;
  // The capacity of the first block, a whole block's once there are more.
  std::size_t FFirstCapacity = kFewestSlots;
  mutable bool FKeysKept = true;
  // The blocks positions were last found in, with their first positions.
  mutable TMark FLastRead;
  mutable TMark FReadBefore;
  // Raised by every change of the items' positions: a search mark holds while it is unchanged.
  // A mark taken from no search holds none, 0.
  std::uint64_t FLayout = 1;
};
