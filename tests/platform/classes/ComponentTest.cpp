/*
 * Checks TComponent ownership and notification through TTracked, a subclass that logs its id when
 * destroyed and records each component it is told was removed. Owners free what they own in
 * reverse order of adding, and a freed child leaves its owner while its siblings are told. A
 * free-notification listener hears of an unowned component's end, the designing state passes to
 * owned children, and Assign between plain components raises EConvertError.
 */
#include <gtest/gtest.h>

#include "platform/classes/Component.h"
#include "platform/system/Exceptions.h"

namespace {

// Counts its destructions and records the order.
class TTracked : public TComponent {
 public:
  TTracked(TComponent* AOwner, std::vector<int>* ALog, int AId) : TComponent(AOwner), FLog(ALog), FId(AId) {}
  ~TTracked() override { FLog->push_back(FId); }
  std::vector<TComponent*> Removed;

 protected:
  // Only opRemove is recorded; other operations are ignored, so Removed lists exactly the
  // departures.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == opRemove) Removed.push_back(AComponent);
  }

 private:
  std::vector<int>* FLog;
  int FId;
};

TEST(Component, OwnerFreesOwnedComponentsLastFirst) {
  std::vector<int> log;
  {
    TComponent owner(nullptr);
    new TTracked(&owner, &log, 1);
    auto* second = MakeOwned<TTracked>(&owner, &log, 2);
    new TTracked(second, &log, 21);
    new TTracked(&owner, &log, 3);
    // Only direct children count: 21 is owned by second, not by owner, so the count is 3.
    EXPECT_EQ(owner.GetComponentCount(), 3);
  }
  // An owner's own destructor runs before it frees what it owns.
  EXPECT_EQ(log, (std::vector<int>{3, 2, 21, 1}));
}

TEST(Component, FreeingAnOwnedComponentLeavesTheOwner) {
  std::vector<int> log;
  TComponent owner(nullptr);
  auto* a = MakeOwned<TTracked>(&owner, &log, 1);
  auto* b = MakeOwned<TTracked>(&owner, &log, 2);
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): freeing an owned component by hand is what is tested
  delete a;
  EXPECT_EQ(owner.GetComponentCount(), 1);
  EXPECT_EQ(owner.GetComponents(0), b);
  // Siblings hear that it went.
  ASSERT_EQ(b->Removed.size(), 1u);
  EXPECT_EQ(b->Removed[0], a);
}

TEST(Component, FreeNotificationReachesTheListener) {
  std::vector<int> log;
  TTracked listener(nullptr, &log, 1);
  auto watched = std::make_unique<TTracked>(nullptr, &log, 2);
  // The address is taken before reset so the listener's record can still be compared once the
  // object is gone.
  const TComponent* watchedAddress = watched.get();
  watched->FreeNotification(&listener);
  watched.reset();
  ASSERT_EQ(listener.Removed.size(), 1u);
  EXPECT_EQ(listener.Removed[0], watchedAddress);
}

TEST(Component, StateFlagsFollowLoadingAndDesigning) {
  TComponent owner(nullptr);
  owner.SetDesigning(true);
  auto* child = MakeOwned<TComponent>(&owner);
  // A component made under a designing owner starts designing too.
  EXPECT_TRUE(child->IsDesigning());
  child->BeginLoading();
  EXPECT_TRUE(child->IsLoading());
  child->Loaded();
  EXPECT_FALSE(child->IsLoading());
}

TEST(Persistent, AssignBetweenStrangersRaisesTheClassLibraryMessage) {
  TComponent a(nullptr);
  TComponent b(nullptr);
  try {
    a.Assign(&b);
    // FAIL marks the test failed if Assign returns instead of throwing.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "Cannot assign a TComponent to a TComponent");
  }
  try {
    a.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "Cannot assign a TComponent to a nil");
  }
}

}  // namespace
