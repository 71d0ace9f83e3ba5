#include "platform/classes/TieredList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace {

// The list against a vector doing the same: insertions and erasures at random places while it
// grows past several block sizes and shrinks back, checked whole after every stretch of work.
TEST(TieredListTest, KeepsTheOrderOfAVectorThroughGrowthAndShrinking) {
  std::mt19937 random(7);
  TTieredList<int> list;
  std::vector<int> expected;
  int next = 0;
  const auto checkWhole = [&] {
    ASSERT_EQ(list.size(), expected.size());
    ASSERT_TRUE(std::equal(list.begin(), list.end(), expected.begin(), expected.end()));
  };
  // Each phase: how many operations, and the share of them that insert (per mille).
  const struct {
    int Operations;
    unsigned InsertShare;
  } phases[] = {{40000, 900}, {20000, 500}, {45000, 50}, {3000, 700}, {3000, 0}};
  for (const auto& phase : phases) {
    for (int i = 0; i < phase.Operations; ++i) {
      const bool inserting = expected.empty() || random() % 1000 < phase.InsertShare;
      const size_t at = random() % (expected.size() + (inserting ? 1 : 0));
      if (inserting) {
        list.insert(at, next);
        expected.insert(expected.begin() + static_cast<long>(at), next++);
      } else if (at + 1 == expected.size() && i % 2 == 0) {
        list.pop_back();
        expected.pop_back();
      } else {
        list.erase(at);
        expected.erase(expected.begin() + static_cast<long>(at));
      }
      if (i % 4999 == 0) checkWhole();
    }
    checkWhole();
  }
}

TEST(TieredListTest, AssignsReservesAndFindsLikeAVector) {
  std::vector<int> items(5000);
  for (size_t i = 0; i < items.size(); ++i) items[i] = static_cast<int>(i * 3);
  TTieredList<int> list;
  list.reserve(100);
  list.push_back(-1);
  list.Assign(items);
  EXPECT_EQ(list.ToVector(), items);
  EXPECT_EQ(std::find(list.begin(), list.end(), 2997) - list.begin(), 999);
  TTieredList<int> copy = list;
  copy[10] = 1;
  EXPECT_EQ(list[10], 30);
  EXPECT_EQ(copy.back(), 14997);
  list.reserve(200000);
  for (int i = 0; i < 100000; ++i) list.push_back(i);
  EXPECT_EQ(list.size(), 105000u);
  EXPECT_EQ(list[4999], 14997);
  EXPECT_EQ(list[104999], 99999);
  list.clear();
  EXPECT_TRUE(list.empty());
  list.insert(0, 4);
  EXPECT_EQ(list.ToVector(), std::vector<int>{4});
}

// Keys inserted beside the items stay beside them through insertions and erasures that move them
// across blocks and new layouts; an item added without its key, or a new layout from outside,
// forgets them all.
TEST(TieredListTest, KeepsEachKeyBesideItsItem) {
  std::mt19937 random(11);
  TTieredList<int> list;
  std::vector<int> expected;
  const auto keyOf = [](int Item) { return static_cast<TTieredList<int>::TKey>(Item) * 7 + 1; };
  for (int i = 0; i < 60000; ++i) {
    const bool inserting = expected.empty() || random() % 1000 < 700;
    const size_t at = random() % (expected.size() + (inserting ? 1 : 0));
    if (inserting) {
      list.insert(at, i, keyOf(i));
      expected.insert(expected.begin() + static_cast<long>(at), i);
    } else {
      list.erase(at);
      expected.erase(expected.begin() + static_cast<long>(at));
    }
  }
  ASSERT_TRUE(list.KeysKept());
  ASSERT_TRUE(std::equal(list.begin(), list.end(), expected.begin(), expected.end()));
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(list.KeyAt(i), keyOf(expected[i])) << i;
  const TTieredList<int> copy = list;
  EXPECT_TRUE(copy.KeysKept());
  EXPECT_EQ(copy.KeyAt(expected.size() / 2), keyOf(expected[expected.size() / 2]));
  list.push_back(-1);
  EXPECT_FALSE(list.KeysKept());
  list.SetKeys(keyOf);
  EXPECT_TRUE(list.KeysKept());
  EXPECT_EQ(list.KeyAt(expected.size()), keyOf(-1));
  list.insert(0, 5);
  EXPECT_FALSE(list.KeysKept());
  list.KeepKeysWith(0, keyOf(5));
  EXPECT_EQ(list.KeyAt(1), keyOf(expected[0]));
  list[3] = 4;
  EXPECT_FALSE(list.KeysKept());
  // A list laid out item by item from outside holds none of the keys it held before.
  list.SetKeys(keyOf);
  list.AssignEach(expected.size(), [&expected](size_t Index) { return expected[expected.size() - 1 - Index]; });
  EXPECT_FALSE(list.KeysKept());
  EXPECT_TRUE(std::equal(list.begin(), list.end(), expected.rbegin(), expected.rend()));
}

// Every kind of work at random against a vector doing the same: insertions, erasures, moves of an
// item from one place to another, reads and writes by position, at the end and in the middle,
// while the list grows over many blocks, shrinks to nothing and grows again; a copy taken on the
// way stays as it was.
TEST(TieredListTest, DoesWhatAVectorDoesUnderRandomWork) {
  std::mt19937 random(2026);
  TTieredList<int> list;
  std::vector<int> expected;
  int next = 0;
  const auto randomIndex = [&random](size_t Count) { return static_cast<size_t>(random() % Count); };
  const auto at = [](size_t Index) { return static_cast<long>(Index); };
  enum TWork { kInsert, kPushBack, kErase, kPopBack, kMove, kRead, kWrite, kWorks };
  // Each phase: how many operations, and the share of insertions among them (per mille).
  const struct {
    int Operations;
    unsigned InsertShare;
  } phases[] = {{60000, 800}, {30000, 300}, {60000, 100}, {20000, 900}, {30000, 500}};
  for (const auto& phase : phases) {
    for (int i = 0; i < phase.Operations; ++i) {
      const bool growing = expected.empty() || random() % 1000 < phase.InsertShare;
      const auto work = growing ? (random() % 4 == 0 ? kPushBack : kInsert)
                                : static_cast<TWork>(kErase + random() % (kWorks - kErase));
      switch (work) {
        case kInsert: {
          const size_t where = randomIndex(expected.size() + 1);
          list.insert(where, next);
          expected.insert(expected.begin() + at(where), next++);
          break;
        }
        case kPushBack:
          list.push_back(next);
          expected.push_back(next++);
          break;
        case kErase: {
          const size_t where = randomIndex(expected.size());
          list.erase(where);
          expected.erase(expected.begin() + at(where));
          break;
        }
        case kPopBack:
          list.pop_back();
          expected.pop_back();
          break;
        case kMove: {
          const size_t from = randomIndex(expected.size());
          const size_t to = randomIndex(expected.size());
          const int moved = list[from];
          list.erase(from);
          list.insert(to, moved);
          expected.erase(expected.begin() + at(from));
          expected.insert(expected.begin() + at(to), moved);
          break;
        }
        case kRead: {
          const size_t where = randomIndex(expected.size());
          ASSERT_EQ(std::as_const(list)[where], expected[where]) << where;
          break;
        }
        case kWrite: {
          const size_t where = randomIndex(expected.size());
          list[where] = expected[where] = next++;
          break;
        }
        case kWorks: break;
      }
      ASSERT_EQ(list.size(), expected.size());
      if (i % 997 == 0) ASSERT_TRUE(std::equal(list.begin(), list.end(), expected.begin(), expected.end()));
    }
    const TTieredList<int> copy = list;
    const std::vector<int> copied = expected;
    ASSERT_EQ(list.ToVector(), expected);
    if (!expected.empty()) list[0] = expected[0] = -1;
    EXPECT_EQ(copy.ToVector(), copied);
  }
  while (!expected.empty()) {
    list.erase(0);
    expected.erase(expected.begin());
  }
  EXPECT_TRUE(list.empty());
  list.push_back(3);
  EXPECT_EQ(list.ToVector(), std::vector<int>{3});
}

// Items inserted in the order of their keys, at the place a search by key gives, and erased at
// random: the search finds the place a bisection of the keys finds, whichever item was read before
// it, through blocks that split, join and share their items; with keys spread evenly, in lines as
// a grid's cells are (the line in the high half), and at the ends of the key range.
TEST(TieredListTest, FindsThePlaceOfAKeyWhereverItWasReadBefore) {
  using TKey = TTieredList<int>::TKey;
  constexpr TKey kHighest = ~TKey{0};
  std::mt19937_64 random(65);
  const struct {
    const char* Spread;
    TKey (*Draw)(std::mt19937_64&);
  } spreads[] = {
      {"even", [](std::mt19937_64& Random) { return TKey{Random() % 1000000}; }},
      {"in lines", [](std::mt19937_64& Random) { return (Random() % 40) << 32U | Random() % 3000; }},
      {"at the ends",
       [](std::mt19937_64& Random) { return Random() % 2 == 0 ? Random() % 3000 : kHighest - Random() % 3000; }},
  };
  for (const auto& spread : spreads) {
    SCOPED_TRACE(spread.Spread);
    TTieredList<int> list;
    std::vector<TKey> keys;
    const auto expectPlaceOf = [&](TKey Key) {
      // The search starts in the block read last: any item read before it.
      const size_t readBefore = keys.empty() ? 0 : static_cast<size_t>(random() % keys.size());
      if (!keys.empty()) EXPECT_EQ(list.KeyAt(readBefore), keys[readBefore]);
      TTieredList<int>::TSearchMark fresh;
      const size_t place = list.LowerBound(Key, fresh).Position;
      EXPECT_EQ(place, static_cast<size_t>(std::lower_bound(keys.begin(), keys.end(), Key) - keys.begin()))
          << "key " << Key << " read before " << readBefore;
      return place;
    };
    // Each phase: how many operations, and the share of insertions among them (per mille).
    const struct {
      int Operations;
      unsigned InsertShare;
    } phases[] = {{30000, 850}, {30000, 150}, {15000, 700}};
    for (const auto& phase : phases) {
      for (int i = 0; i < phase.Operations; ++i) {
        if (keys.empty() || random() % 1000 < phase.InsertShare) {
          const TKey key = spread.Draw(random);
          const size_t place = expectPlaceOf(key);
          if (place < keys.size() && keys[place] == key) continue;
          list.insert(place, static_cast<int>(key), key);
          keys.insert(keys.begin() + static_cast<long>(place), key);
        } else {
          const size_t place = static_cast<size_t>(random() % keys.size());
          list.erase(place);
          keys.erase(keys.begin() + static_cast<long>(place));
        }
        if (HasFailure()) return;
      }
      ASSERT_TRUE(list.KeysKept());
      for (size_t i = 0; i < keys.size(); i += 7) ASSERT_EQ(list.KeyAt(i), keys[i]) << i;
      for (const TKey key : {TKey{0}, kHighest}) expectPlaceOf(key);
      if (!keys.empty()) expectPlaceOf(keys.back());
    }
  }
}
// A grid read row by row from a store kept column by column: each search starts from the mark its
// line (the key's high half) kept, between changes of every kind that may leave a mark stale
// (insertions that split blocks, erasures that join them or move every later item, a new layout,
// a clear, a copy, and the items of another list that changed as many times, in other blocks).
// Each search finds what a bisection of the keys finds, and the item there when it has the key.
TEST(TieredListTest, FindsAKeyFromAMarkKeptOverAnyChange) {
  using TList = TTieredList<int>;
  using TKey = TList::TKey;
  constexpr TKey kLines = 6;
  constexpr TKey kRows = 900;
  std::mt19937_64 random(2613);
  const auto keyOf = [](TKey Line, TKey Row) { return Line << 32U | Row; };
  // The keys of the lines' rows from FirstRow on, about one in ten left out, in order.
  const auto gridKeys = [&](TKey FirstRow) {
    std::vector<TKey> keys;
    for (TKey line = 0; line < kLines; ++line) {
      for (TKey row = FirstRow; row < FirstRow + kRows; ++row) {
        if (random() % 10 != 0) keys.push_back(keyOf(line, row));
      }
    }
    return keys;
  };
  TList list;
  std::vector<TKey> keys;
  std::array<TList::TSearchMark, kLines> marks{};
  const auto placeOf = [&keys](TKey Key) {
    return static_cast<size_t>(std::lower_bound(keys.begin(), keys.end(), Key) - keys.begin());
  };
  // An item tells its key: its line and row.
  constexpr int kItemsALine = 100000;
  const auto itemOf = [](TKey Key) {
    return static_cast<int>(Key >> 32U) * kItemsALine + static_cast<int>(Key & 0xFFFFFFFFU);
  };
  const auto insertKey = [&](TList& Into, std::vector<TKey>& Keys, TKey Key) {
    const auto at = static_cast<size_t>(std::lower_bound(Keys.begin(), Keys.end(), Key) - Keys.begin());
    if (at < Keys.size() && Keys[at] == Key) return;
    Into.insert(at, itemOf(Key), Key);
    Keys.insert(Keys.begin() + static_cast<long>(at), Key);
  };
  const auto eraseAt = [&](size_t At) {
    list.erase(At);
    keys.erase(keys.begin() + static_cast<long>(At));
  };
  // Rows From .. From + Count - 1 read across every line, the rows left out among them.
  const auto readAcross = [&](TKey From, TKey Count) {
    for (TKey row = From; row < From + Count; ++row) {
      for (TKey line = 0; line < kLines; ++line) {
        const TKey key = keyOf(line, row);
        const TList::TKeyPlace place = list.LowerBound(key, marks[line]);
        const size_t expected = placeOf(key);
        ASSERT_EQ(place.Position, expected) << "line " << line << " row " << row;
        const bool held = expected < keys.size() && keys[expected] == key;
        ASSERT_EQ(place.Found, held) << "line " << line << " row " << row;
        if (held) ASSERT_EQ(place.Item, itemOf(key));
      }
    }
  };
  const auto readSomewhere = [&] { readAcross(random() % kRows, 40); };

  for (const TKey key : gridKeys(0)) insertKey(list, keys, key);
  readSomewhere();
  ASSERT_FALSE(HasFailure());

  const struct {
    const char* Change;
    std::function<void()> Make;
  } changes[] = {
      {"insertions that split blocks",
       [&] {
         for (int i = 0; i < 300; ++i) insertKey(list, keys, keyOf(random() % kLines, random() % (kRows + 50)));
       }},
      {"erasures that join blocks",
       [&] {
         for (int i = 0; i < 300 && !keys.empty(); ++i) eraseAt(static_cast<size_t>(random() % keys.size()));
       }},
      {"the first item erased",
       [&] {
         if (!keys.empty()) eraseAt(0);
       }},
      {"the first item put back", [&] { insertKey(list, keys, keyOf(0, 0)); }},
      {"a copy laid out anew", [&] { list = TList(list); }},
      {"laid out from outside in full blocks, the keys given again",
       [&] {
         list.AssignEach(keys.size(), [&](size_t Index) { return itemOf(keys[Index]); });
         list.SetKeys(
             [](int Item) { return TKey{static_cast<unsigned>(Item / kItemsALine)} << 32U | Item % kItemsALine; });
       }},
      {"cleared and filled again",
       [&] {
         list.clear();
         keys.clear();
         for (const TKey key : gridKeys(random() % 20)) insertKey(list, keys, key);
       }},
      {"nothing", [] {}},
  };
  for (int round = 0; round < 60; ++round) {
    const auto& change = changes[static_cast<size_t>(random() % std::size(changes))];
    SCOPED_TRACE(change.Change);
    change.Make();
    ASSERT_EQ(list.size(), keys.size());
    readSomewhere();
    readSomewhere();
    if (HasFailure()) return;
  }
}
// A mark made on one list holds nothing in the items it takes from another list, even one that
// changed as many times: here the same 512 insertions, and one erasure, which starts its second
// block one place sooner.
TEST(TieredListTest, ForgetsItsMarksWhenItTakesAnotherListsItems) {
  using TList = TTieredList<int>;
  constexpr int kItems = 512;
  TList list;
  for (int i = 0; i < kItems; ++i) list.insert(list.size(), i, static_cast<TList::TKey>(i));
  TList other;
  for (int i = 0; i < kItems - 1; ++i) other.insert(other.size(), i, static_cast<TList::TKey>(i));
  other.erase(0);
  TList::TSearchMark mark;
  ASSERT_EQ(list.LowerBound(300, mark).Position, 300U);
  list = std::move(other);
  const TList::TKeyPlace place = list.LowerBound(301, mark);
  EXPECT_EQ(place.Position, 300U);
  EXPECT_TRUE(place.Found);
  EXPECT_EQ(place.Item, 301);
  TList copy = list;
  std::swap(copy, list);
  EXPECT_EQ(list.LowerBound(302, mark).Position, 301U);
}

}  // namespace
