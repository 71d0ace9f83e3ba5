/*
 * Checks TScopedValue, which sets a variable for the length of a scope and puts back the value it
 * found when the scope ends, by exception too, unless Restore did so earlier; and TUpdateScope,
 * which calls BeginUpdate on an object when made and EndUpdate when its scope ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/system/ScopeGuards.h"

TEST(ScopedValue, HoldsTheValueForTheScopeAndRestoresTheEarlierOne) {
  int count = 3;
  {
    const TScopedValue<int> held(count, 7);
    EXPECT_EQ(count, 7);
  }
  EXPECT_EQ(count, 3);
}

TEST(ScopedValue, RestoresWhenTheScopeEndsByAnException) {
  std::function<void()> handler = [] {};
  EXPECT_THROW(
      {
        const TScopedValue<std::function<void()>> Detached(handler, nullptr);
        EXPECT_FALSE(handler);
        throw std::runtime_error("stop");
      },
      std::runtime_error);
  EXPECT_TRUE(handler);
}

TEST(ScopedValue, RestoresEarlyOnceOnly) {
  bool enabled = true;
  {
    TScopedValue<bool> off(enabled, false);
    off.Restore();
    EXPECT_TRUE(enabled);
    enabled = false;
  }
  EXPECT_FALSE(enabled) << "a restored value is left alone at the end of the scope";
}

TEST(ScopedValue, ANestedScopeLeavesTheEnclosingScopesValue) {
  bool busy = false;
  const TScopedValue<bool> outer(busy, true);
  { const TScopedValue<bool> inner(busy, true); }
  EXPECT_TRUE(busy) << "the inner scope puts back what it found";
}

// EndUpdate throws here; while the runtime_error is unwinding the scope its throw is dropped, so
// the first fault reaches the caller, and the count back at 0 shows EndUpdate still ran.
TEST(UpdateScope, AFaultInTheEndGivesWayToTheOneAlreadyOnItsWay) {
  struct TRaisingList {
    int Updating = 0;
    void BeginUpdate() { ++Updating; }
    void EndUpdate() {
      --Updating;
      throw std::logic_error("end");
    }
  };
  TRaisingList list;
  EXPECT_THROW(
      {
        const TUpdateScope update(list);
        EXPECT_EQ(list.Updating, 1);
        throw std::runtime_error("change");
      },
      std::runtime_error);
  EXPECT_EQ(list.Updating, 0);
  EXPECT_THROW({ const TUpdateScope update(list); }, std::logic_error) << "a fault in the end alone propagates";
}
