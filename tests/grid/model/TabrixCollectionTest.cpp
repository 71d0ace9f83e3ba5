/*
 * Tests a collection of items kept sorted by integer ID. It checks bisecting lookup, renumbering
 * on delete, insert and move, translation between absolute, visible and hidden numbers, copying
 * and design-time change notices. TStore pairs the collection with a set of live items, so each
 * test can see exactly which items were freed. The last test replays random operations on both the
 * store and a std::map model and compares every query after each step.
 */
#include "grid/model/TabrixCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "grid/model/TabrixModelOwner.h"
#include "platform/classes/Component.h"
#include "platform/system/Exceptions.h"

namespace {

// A column or row settings object stand-in that knows whether it is still alive.
class TTrackedItem : public TTabrixCollectionItem {
 public:
  // Registers in the shared set when built and leaves it when destroyed, so the set always holds
  // the items not yet freed.
  TTrackedItem(TTabrixCollection* ACollection, std::set<const TTabrixCollectionItem*>* ALive)
      : TTabrixCollectionItem(ACollection), FLive(ALive) {
    FLive->insert(this);
  }
  ~TTrackedItem() override { FLive->erase(this); }

 private:
  // Not owned; points at TStore::Live.
  std::set<const TTabrixCollectionItem*>* FLive;
};

// An owner that counts the design-time changes the store tells it of.
class TCountingOwner : public TTabrixModelOwner {
 public:
  void CellBorderChanged(TTabrixStoredCell&, const TTabrixCellInnerBorder&, bool, bool) override {}
  TColor CellGridLineColor(const TTabrixStoredCell&, TCellSide) const override { return clDefault; }
  // The only notice counted; the other overrides do nothing.
  void StoreChangedWhileDesigning() override { ++Changes; }
  TFormulaSheet* GetFormulaSheet() override { return nullptr; }
  int Changes = 0;
};

struct TStore {
  // Live is declared before Items, so it is built before the collection and destroyed after it.
  // Items freed by the collection's destructor can therefore still erase themselves from it.
  explicit TStore(TComponent* owner = nullptr, TTabrixModelOwner* modelOwner = nullptr)
      : Items(modelOwner, owner, [this](TTabrixCollection* c) { return MakeOwned<TTrackedItem>(c, &Live); }) {}
  std::set<const TTabrixCollectionItem*> Live;
  TTabrixCollection Items;

  // Add-if-absent. On a miss, FindItemID gives the insertion index that Add needs to keep the list
  // sorted; a duplicate ID returns the existing item.
  TTabrixCollectionItem* AddID(int id) {
    int index = 0;
    TTabrixCollectionItem* item = nullptr;
    if (Items.FindItemID(id, index, item)) return item;
    return Items.Add(id, index);
  }
  TTabrixCollectionItem* Find(int id) const {
    int index = 0;
    TTabrixCollectionItem* item = nullptr;
    return Items.FindItemID(id, index, item) ? item : nullptr;
  }
  std::vector<int> IDs() const {
    std::vector<int> ids;
    for (int i = 0; i < Items.GetCount(); ++i) ids.push_back(Items.GetItem(i)->GetID());
    return ids;
  }
};

}  // namespace

// On a miss, index is where the ID would go. For {2,5,9}, 6 gives 2 (before 9), 0 gives 0 and 10
// gives 3, past the end. The -5 preset shows the index is written even on an empty list.
TEST(TabrixCollectionTest, FindItemIDBisects) {
  TStore s;
  int index = -5;
  TTabrixCollectionItem* item = nullptr;
  EXPECT_FALSE(s.Items.FindItemID(3, index, item));
  EXPECT_EQ(index, 0);

  for (int id : {9, 2, 5}) s.AddID(id);
  EXPECT_EQ(s.IDs(), (std::vector<int>{2, 5, 9}));
  EXPECT_FALSE(s.Items.FindItemID(6, index, item));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(s.Items.FindItemID(5, index, item));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(item, s.Items.GetItem(1));
  EXPECT_FALSE(s.Items.FindItemID(0, index, item));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(s.Items.FindItemID(10, index, item));
  EXPECT_EQ(index, 3);
}

// Absolute numbers count every ID, including IDs with no item. Hidden IDs drop out of the visible
// numbering. With 1 and 4 hidden, visible 0..3 map to absolute 0, 2, 3, 5; 3 and 5 have no item
// but still count. Hiding 4 twice counts once.
TEST(TabrixCollectionTest, VisibleAndAbsoluteNumbers) {
  TStore s;
  for (int id : {0, 1, 2, 4, 7}) s.AddID(id);
  s.Find(1)->Hide();
  s.Find(4)->Hide();
  s.Find(4)->Hide();
  EXPECT_EQ(s.Items.GetHiddenCount(), 2);
  EXPECT_EQ(s.Items.VisibleToAbsolute(0), 0);
  EXPECT_EQ(s.Items.VisibleToAbsolute(1), 2);
  EXPECT_EQ(s.Items.VisibleToAbsolute(2), 3);
  EXPECT_EQ(s.Items.VisibleToAbsolute(3), 5);
  EXPECT_EQ(s.Items.AbsoluteToVisible(4), -1);
  EXPECT_EQ(s.Items.AbsoluteToVisible(6), 4);
  EXPECT_EQ(s.Items.AbsoluteToVisible(2), 1);
  // Counts hidden IDs strictly below the argument, so 4 itself is not counted.
  EXPECT_EQ(s.Items.AbsoluteToHidden(4), 1);
  EXPECT_EQ(s.Items.AbsoluteToHidden(9), 2);
  EXPECT_EQ(s.Find(7)->GetVisibleIndex(), 5);
  EXPECT_EQ(s.Find(4)->GetVisibleIndex(), -1);
  EXPECT_EQ(s.Find(4)->GetHiddenIndex(), 1);
  EXPECT_EQ(s.Find(7)->GetHiddenIndex(), -1);
  // Hidden items are numbered in ID order; indexes outside 0..count-1 give nullptr.
  EXPECT_EQ(s.Items.GetHiddenItems(0), s.Find(1));
  EXPECT_EQ(s.Items.GetHiddenItems(1), s.Find(4));
  EXPECT_EQ(s.Items.GetHiddenItems(2), nullptr);
  EXPECT_EQ(s.Items.GetHiddenItems(-1), nullptr);

  // A hidden item that goes takes its share of the hidden count with it.
  s.Items.DeleteID(1);
  // Deleting ID 1 also shifts higher IDs down: 2→1, 4→3, 7→6. The hidden item is therefore now at
  // 3.
  EXPECT_EQ(s.Items.GetHiddenCount(), 1);
  s.Find(3)->Unhide();
  s.Find(3)->Unhide();
  EXPECT_EQ(s.Items.GetHiddenCount(), 0);
  // With nothing hidden, visible and absolute numbers coincide.
  EXPECT_EQ(s.Items.VisibleToAbsolute(3), 3);
}

// DeleteID frees the item at an ID and shifts every higher ID down one. InsertID shifts IDs at or
// above up one, and DeleteIDUp frees everything at or above. Trace: {0,1,3,5} → delete 0 → {0,2,4}
// → delete 3 (empty) → {0,2,3} → insert 2 → {0,3,4} → DeleteIDUp 4 → {0,3}.
TEST(TabrixCollectionTest, RenumberingWalks) {
  TStore s;
  for (int id : {0, 1, 3, 5}) s.AddID(id);
  const TTabrixCollectionItem* first = s.Find(0);
  s.Items.DeleteID(0);  // the first item of the list, ID 0
  // The item is destroyed, not just unlisted.
  EXPECT_EQ(s.Live.count(first), 0u);
  EXPECT_EQ(s.IDs(), (std::vector<int>{0, 2, 4}));
  s.Items.DeleteID(3);  // no item there: later ones still close up
  EXPECT_EQ(s.IDs(), (std::vector<int>{0, 2, 3}));
  s.Items.InsertID(2);
  EXPECT_EQ(s.IDs(), (std::vector<int>{0, 3, 4}));
  s.Items.DeleteIDUp(4);
  EXPECT_EQ(s.IDs(), (std::vector<int>{0, 3}));
  EXPECT_EQ(s.Live.size(), 2u);
}

// MoveID(2,5) puts the item from 2 at 5 and shifts the items at 3..5 down one. Moving back from 5
// to 2 restores every original item at its ID.
TEST(TabrixCollectionTest, MoveID) {
  TStore s;
  for (int id = 0; id <= 6; ++id) s.AddID(id);
  std::map<int, const TTabrixCollectionItem*> before;
  for (int id = 0; id <= 6; ++id) before[id] = s.Find(id);
  s.Items.MoveID(2, 5);
  EXPECT_EQ(s.IDs(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(s.Find(5), before[2]);
  EXPECT_EQ(s.Find(2), before[3]);
  EXPECT_EQ(s.Find(4), before[5]);
  EXPECT_EQ(s.Find(6), before[6]);
  s.Items.MoveID(5, 2);
  for (int id = 0; id <= 6; ++id) EXPECT_EQ(s.Find(id), before[id]);

  // Without an item at From the others still step and the list stays in order.
  TStore t;
  for (int id : {1, 3, 4, 8}) t.AddID(id);
  // There is no item at 2: 3→2 and 4→3, nothing lands at 4, and 1 and 8 lie outside the range.
  t.Items.MoveID(2, 4);
  EXPECT_EQ(t.IDs(), (std::vector<int>{1, 2, 3, 8}));
}

// DesignReposition moves one item to a free ID and shifts no other. It refuses a taken target (6),
// an empty source (5) and a negative target (-1).
TEST(TabrixCollectionTest, DesignReposition) {
  TStore s;
  for (int id : {1, 4, 6, 9}) s.AddID(id);
  const TTabrixCollectionItem* four = s.Find(4);
  EXPECT_FALSE(s.Items.DesignReposition(4, 6));
  EXPECT_FALSE(s.Items.DesignReposition(5, 7));
  EXPECT_FALSE(s.Items.DesignReposition(4, -1));
  EXPECT_TRUE(s.Items.DesignReposition(4, 8));
  EXPECT_EQ(s.IDs(), (std::vector<int>{1, 6, 8, 9}));
  EXPECT_EQ(s.Find(8), four);
  EXPECT_TRUE(s.Items.DesignReposition(8, 0));
  EXPECT_EQ(s.IDs(), (std::vector<int>{0, 1, 6, 9}));
  EXPECT_TRUE(s.Items.DesignReposition(0, 20));
  EXPECT_EQ(s.IDs(), (std::vector<int>{1, 6, 9, 20}));
}

// Add requires an ID in 0..kMaxItemID (ERangeError) and an index within the list (EListError; 1 on
// an empty list). Refused adds leave nothing behind.
TEST(TabrixCollectionTest, BadKeysAndPositionsAreRefused) {
  TStore s;
  EXPECT_THROW(s.Items.Add(-1, 0), ERangeError);
  EXPECT_THROW(s.Items.Add(TTabrixCollection::kMaxItemID + 1, 0), ERangeError);
  EXPECT_THROW(s.Items.Add(3, 1), EListError);
  EXPECT_EQ(s.Items.GetCount(), 0);
  s.AddID(2);
  s.AddID(TTabrixCollection::kMaxItemID);
  // Shifting up would push kMaxItemID past the limit, so it throws and no ID moves.
  EXPECT_THROW(s.Items.InsertID(0), ERangeError);
  EXPECT_EQ(s.IDs(), (std::vector<int>{2, TTabrixCollection::kMaxItemID}));
  s.Items.InsertID(TTabrixCollection::kMaxItemID + 1);  // nothing at or above: nothing moves
  EXPECT_EQ(s.IDs(), (std::vector<int>{2, TTabrixCollection::kMaxItemID}));

  // With no item factory, Add cannot make an item.
  TTabrixCollection noItemClass(nullptr, nullptr, nullptr);
  EXPECT_THROW(noItemClass.Add(0, 0), EInvalidOperation);
}

// Assign replaces the target's three hidden items with copies of the source's. The hidden count
// comes from the copies (1), not the target's old 3. Live shows the old items were freed.
TEST(TabrixCollectionTest, AssignKeepsTheHiddenCountTrue) {
  TStore source;
  for (int id : {1, 2, 5}) source.AddID(id);
  source.Find(2)->Hide();
  TStore target;
  for (int id : {0, 3, 4}) target.AddID(id)->Hide();
  target.Items.Assign(&source.Items);
  EXPECT_EQ(target.IDs(), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(target.Items.GetHiddenCount(), 1);
  EXPECT_TRUE(target.Find(2)->GetHidden());
  EXPECT_EQ(target.Live.size(), 3u);
  EXPECT_THROW(target.Find(1)->Assign(nullptr), EConvertError);
}

// Items notify the owner only while the component is designing and not loading. Deleting an item
// by hand unlists it and, while designing, gives exactly one notice.
TEST(TabrixCollectionTest, DesignTimeInvalidatesAndRemovesThroughTheBase) {
  TComponent grid(nullptr);
  TCountingOwner owner;
  TStore s(&grid, &owner);
  int& invalidated = owner.Changes;
  s.AddID(1);
  EXPECT_EQ(invalidated, 0);

  grid.SetDesigning(true);
  s.AddID(3);
  EXPECT_GT(invalidated, 0);
  invalidated = 0;
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): freeing an item by hand is what is tested
  delete s.Find(1);
  EXPECT_EQ(s.IDs(), (std::vector<int>{3}));
  EXPECT_EQ(invalidated, 1);

  grid.BeginLoading();
  s.AddID(4);
  // No notice between BeginLoading and Loaded, even while designing.
  EXPECT_EQ(invalidated, 1);
  grid.Loaded();
  grid.SetDesigning(false);
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): freeing an item by hand is what is tested
  delete s.Find(3);
  EXPECT_EQ(s.IDs(), (std::vector<int>{4}));
  // Once designing ends, removal is silent.
  EXPECT_EQ(invalidated, 1);
}

namespace {

// The expected item by identity, plus its hidden flag.
struct TModelEntry {
  const TTabrixCollectionItem* Item;
  bool Hidden;
};

// IDs to entries; every operation is applied here the plain way and compared with the store.
using TModel = std::map<int, TModelEntry>;

// Walks absolute positions, skipping hidden IDs; empty positions count as visible. With only 1
// hidden, v=1 returns 2. It stops because the model holds finitely many hidden IDs.
int BruteVisibleToAbsolute(const TModel& m, int v) {
  for (int a = 0;; ++a) {
    auto it = m.find(a);
    if (it != m.end() && it->second.Hidden) continue;
    if (v-- == 0) return a;
  }
}

// Hidden entries with an ID strictly below a.
int BruteHiddenBefore(const TModel& m, int a) {
  int n = 0;
  for (const auto& [id, e] : m) n += (id < a && e.Hidden) ? 1 : 0;
  return n;
}

// std::map iterates in ascending ID, so the i-th entry must be the i-th store item. The visible
// index is the ID minus the hidden IDs below it. Probing k=-1 and k=hidden checks the nullptr
// ends, and probes up to 60 pass the highest reachable ID (about 41).
void CheckAgainstModel(const TStore& s, const TModel& m) {
  ASSERT_EQ(s.Items.GetCount(), static_cast<int>(m.size()));
  ASSERT_EQ(s.Live.size(), m.size());
  int i = 0;
  int hidden = 0;
  std::vector<const TTabrixCollectionItem*> hiddenItems;
  for (const auto& [id, e] : m) {
    const TTabrixCollectionItem* item = s.Items.GetItem(i++);
    ASSERT_EQ(item, e.Item);
    ASSERT_EQ(item->GetID(), id);
    ASSERT_EQ(item->GetHidden(), e.Hidden);
    if (e.Hidden) {
      ++hidden;
      hiddenItems.push_back(item);
    }
    ASSERT_EQ(item->GetVisibleIndex(), e.Hidden ? -1 : id - BruteHiddenBefore(m, id));
    ASSERT_EQ(item->GetHiddenIndex(), e.Hidden ? BruteHiddenBefore(m, id) : -1);
  }
  ASSERT_EQ(s.Items.GetHiddenCount(), hidden);
  for (int k = -1; k <= hidden; ++k) {
    const TTabrixCollectionItem* expected = k >= 0 && k < hidden ? hiddenItems[k] : nullptr;
    ASSERT_EQ(s.Items.GetHiddenItems(k), expected);
  }
  for (int v = 0; v < 50; ++v) ASSERT_EQ(s.Items.VisibleToAbsolute(v), BruteVisibleToAbsolute(m, v)) << v;
  for (int a = 0; a < 60; ++a) {
    auto it = m.find(a);
    const bool isHidden = it != m.end() && it->second.Hidden;
    ASSERT_EQ(s.Items.AbsoluteToVisible(a), isHidden ? -1 : a - BruteHiddenBefore(m, a)) << a;
    ASSERT_EQ(s.Items.AbsoluteToHidden(a), BruteHiddenBefore(m, a)) << a;
  }
}

}  // namespace

TEST(TabrixCollectionTest, RandomOperationsKeepEveryInvariant) {
  for (unsigned seed : {1u, 7u, 2024u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TStore s;
    TModel m;
    // Called only when m is non-empty; pick(0, -1) would be an invalid range.
    auto randomEntry = [&]() -> TModel::iterator {
      auto it = m.begin();
      std::advance(it, pick(0, static_cast<int>(m.size()) - 1));
      return it;
    };
    for (int step = 0; step < 3000; ++step) {
      const int op = pick(0, 10);
      // Adds take three of eleven ops, so the store keeps filling despite deletions.
      if (op <= 2) {
        const int id = pick(0, 30);
        if (m.count(id) == 0) m[id] = {s.AddID(id), false};
      } else if (op == 3) {
        const int id = pick(0, 32);
        TModel next;
        for (const auto& [k, e] : m) {
          if (k != id) next[k > id ? k - 1 : k] = e;
        }
        m = next;
        s.Items.DeleteID(id);
      } else if (op == 4 && pick(0, 5) == 0) {
        const int id = pick(0, 32);
        m.erase(m.lower_bound(id), m.end());
        s.Items.DeleteIDUp(id);
      } else if (op == 5 && (m.empty() || m.rbegin()->first < 40)) {
        const int id = pick(0, 32);
        TModel next;
        for (const auto& [k, e] : m) next[k >= id ? k + 1 : k] = e;
        m = next;
        s.Items.InsertID(id);
      } else if (op == 6) {
        const int from = pick(0, 30);
        const int to = pick(0, 30);
        TModel next;
        for (const auto& [k, e] : m) {
          int key = k;
          if (k == from) {
            key = to;
          } else if (k >= std::min(from, to) && k <= std::max(from, to)) {
            key = from < to ? k - 1 : k + 1;
          }
          next[key] = e;
        }
        m = next;
        s.Items.MoveID(from, to);
      } else if ((op == 7 || op == 8) && !m.empty()) {
        auto it = randomEntry();
        const bool hide = op == 7;
        it->second.Hidden = hide;
        TTabrixCollectionItem* item = s.Find(it->first);
        if (hide) {
          item->Hide();
        } else {
          item->Unhide();
        }
      } else if (op == 10) {
        // A range numbered once (as a paint does) must follow every later change.
        s.Items.KeepVisibleRange(pick(0, 20), pick(0, 30));
      } else if (op == 9 && !m.empty()) {
        auto it = randomEntry();
        const int newID = pick(0, 30);
        // A move onto any taken ID is refused, including the entry's own ID.
        const bool expected = m.count(newID) == 0;
        EXPECT_EQ(s.Items.DesignReposition(it->first, newID), expected);
        if (expected) {
          // Copied before erase, which invalidates it.
          const TModelEntry e = it->second;
          m.erase(it);
          m[newID] = e;
        }
      }
      CheckAgainstModel(s, m);
      // ASSERT inside the helper returns only from the helper; this stops the test before later
      // steps pile up failures.
      if (HasFatalFailure()) return;
      // Step 0 copies an empty store; later copies catch mature states.
      if (step % 500 == 0) {
        TStore copy;
        copy.Items.Assign(&s.Items);
        ASSERT_EQ(copy.IDs(), s.IDs());
        ASSERT_EQ(copy.Items.GetHiddenCount(), s.Items.GetHiddenCount());
      }
    }
  }
}
