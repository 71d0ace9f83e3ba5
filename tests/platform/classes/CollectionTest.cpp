/*
 * Exercises TCollection's owned item list through TRecordingCollection, whose factory builds
 * TValueItem objects and whose Update override logs each notification. TValueItem bumps a shared
 * counter when destroyed, so tests can see when Delete, manual delete, Assign or collection
 * destruction frees items. Tests cover index moves, bounds errors, nested BeginUpdate and
 * EndUpdate, Assign between collections, and factories that fail.
 */
#include "platform/classes/Collection.h"

#include <gtest/gtest.h>

#include "platform/classes/Component.h"
#include "platform/system/Exceptions.h"

namespace {

class TValueItem : public TCollectionItem {
 public:
  // ADestroyed may be null, in which case destruction is not counted.
  TValueItem(TCollection* ACollection, int* ADestroyed) : TCollectionItem(ACollection), FDestroyed(ADestroyed) {}
  ~TValueItem() override {
    if (FDestroyed != nullptr) ++*FDestroyed;
  }
  // Copies Value from another TValueItem; any other source falls through to the base Assign.
  void Assign(TPersistent* Source) override {
    if (auto* source = dynamic_cast<TValueItem*>(Source)) {
      Value = source->Value;
    } else {
      TCollectionItem::Assign(Source);
    }
  }
  int Value = 0;

 private:
  int* FDestroyed;
};

class TRecordingCollection : public TCollection {
 public:
  explicit TRecordingCollection(int* ADestroyed = nullptr)
      : TCollection([ADestroyed](TCollection* c) { return MakeOwned<TValueItem>(c, ADestroyed); }) {}
  // The cast relies on the factory building only TValueItem objects.
  TValueItem* At(int i) const { return static_cast<TValueItem*>(GetItem(i)); }
  std::vector<TCollectionItem*> Updates;

 protected:
  // Logs each notification; a null item marks a whole-collection change, as the outermost
  // EndUpdate shows.
  void Update(TCollectionItem* Item) override { Updates.push_back(Item); }
};

TValueItem* AddValue(TRecordingCollection& c, int value) {
  auto* item = static_cast<TValueItem*>(c.Add());
  item->Value = value;
  return item;
}

std::vector<int> Values(const TRecordingCollection& c) {
  std::vector<int> result;
  for (int i = 0; i < c.GetCount(); ++i) result.push_back(c.At(i)->Value);
  return result;
}

}  // namespace

TEST(CollectionTest, AddInsertAndIndexes) {
  TRecordingCollection c;
  TValueItem* a = AddValue(c, 1);
  TValueItem* b = AddValue(c, 2);
  EXPECT_EQ(a->GetCollection(), &c);
  EXPECT_EQ(b->GetIndex(), 1);
  static_cast<TValueItem*>(c.Insert(0))->Value = 0;
  // Inserting at index 3, equal to the count, appends.
  static_cast<TValueItem*>(c.Insert(3))->Value = 3;
  EXPECT_EQ(Values(c), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(a->GetIndex(), 1);

  // Moving b, value 2, to the front turns {0,1,2,3} into {2,0,1,3}.
  b->SetIndex(0);
  EXPECT_EQ(Values(c), (std::vector<int>{2, 0, 1, 3}));
  b->SetIndex(3);
  EXPECT_EQ(Values(c), (std::vector<int>{0, 1, 3, 2}));

  TValueItem loose(nullptr, nullptr);
  // An item outside any collection reports index -1.
  EXPECT_EQ(loose.GetIndex(), -1);
}

TEST(CollectionTest, BadIndexesRaiseListErrors) {
  TRecordingCollection c;
  AddValue(c, 1);
  try {
    c.GetItem(5);
    FAIL() << "no exception";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message, "List index out of bounds (5)");
  }
  EXPECT_THROW(c.GetItem(-1), EListError);
  // Insert accepts 0 to the count, so 2 is out of range when the count is 1.
  EXPECT_THROW(c.Insert(2), EListError);
  EXPECT_THROW(c.Delete(1), EListError);
  EXPECT_THROW(c.At(0)->SetIndex(1), EListError);
  // None of the failed calls changed the count.
  EXPECT_EQ(c.GetCount(), 1);
}

TEST(CollectionTest, ItemsLeaveTheListWhenFreed) {
  int destroyed = 0;
  {
    TRecordingCollection c(&destroyed);
    for (int v = 0; v < 4; ++v) AddValue(c, v);
    c.Delete(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Values(c), (std::vector<int>{0, 2, 3}));
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): freeing an item by hand is what is tested
    delete c.At(0);
    EXPECT_EQ(Values(c), (std::vector<int>{2, 3}));
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): freeing an item by hand is what is tested
    delete c.At(1);
    EXPECT_EQ(Values(c), (std::vector<int>{2}));
    EXPECT_EQ(destroyed, 3);
  }
  // The last item is freed when the collection goes out of scope.
  EXPECT_EQ(destroyed, 4);
}

TEST(CollectionTest, UpdatesWaitForTheOutermostEndUpdate) {
  TRecordingCollection c;
  TValueItem* a = AddValue(c, 1);
  AddValue(c, 2);
  // Each Add outside an update block notifies once.
  EXPECT_EQ(c.Updates.size(), 2u);
  c.Updates.clear();

  c.BeginUpdate();
  c.BeginUpdate();
  AddValue(c, 3);
  a->SetIndex(2);
  c.Delete(0);
  c.EndUpdate();
  // The inner EndUpdate only lowers the nesting; notification waits for the outermost.
  EXPECT_TRUE(c.Updates.empty());
  c.EndUpdate();
  ASSERT_EQ(c.Updates.size(), 1u);
  EXPECT_EQ(c.Updates[0], nullptr);
  // An unbalanced EndUpdate neither underflows nor notifies.
  c.EndUpdate();
  EXPECT_EQ(c.GetUpdateCount(), 0);
  EXPECT_EQ(c.Updates.size(), 1u);

  c.Updates.clear();
  c.Clear();
  EXPECT_EQ(c.GetCount(), 0);
  // Clear sends a single notification.
  EXPECT_EQ(c.Updates.size(), 1u);
}

TEST(CollectionTest, AssignCopiesItemsThroughTheirAssign) {
  TRecordingCollection source;
  for (int v : {7, 8, 9}) AddValue(source, v);
  int destroyed = 0;
  TRecordingCollection target(&destroyed);
  AddValue(target, 1);
  target.Assign(&source);
  EXPECT_EQ(Values(target), (std::vector<int>{7, 8, 9}));
  // Assign frees the target's old item and builds new ones, so the items are copies, not shared.
  EXPECT_EQ(destroyed, 1);
  EXPECT_NE(target.At(0), source.At(0));

  target.Assign(&target);
  EXPECT_EQ(Values(target), (std::vector<int>{7, 8, 9}));

  TComponent component(nullptr);
  try {
    target.Assign(&component);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    // Assigning from a TComponent raises EConvertError naming both classes.
    EXPECT_EQ(e.Message, "Cannot assign a TComponent to a TCollection");
  }
}

TEST(CollectionTest, FactoriesAndOwners) {
  TCollection noFactory(nullptr);
  EXPECT_THROW(noFactory.Add(), EInvalidOperation);
  TCollection nullMaker([](TCollection*) -> TCollectionItem* { return nullptr; });
  // A factory returning null raises the same error as having no factory, and nothing is added.
  EXPECT_THROW(nullMaker.Add(), EInvalidOperation);
  EXPECT_EQ(nullMaker.GetCount(), 0);

  TComponent owner(nullptr);
  TOwnedCollection owned(&owner, [](TCollection* c) { return MakeOwned<TCollectionItem>(c); });
  EXPECT_EQ(owned.GetOwner(), &owner);
  owned.Add();
  EXPECT_EQ(owned.GetCount(), 1);
}
