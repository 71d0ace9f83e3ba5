#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/system/ScopeGuards.h"

TEST(ScopedValue, HoldsTheValueForTheScopeAndRestoresTheEarlierOne) {
  int Count = 3;
  {
    const TScopedValue<int> Held(Count, 7);
    EXPECT_EQ(Count, 7);
  }
  EXPECT_EQ(Count, 3);
}

TEST(ScopedValue, RestoresWhenTheScopeEndsByAnException) {
  std::function<void()> Handler = [] {};
  EXPECT_THROW(
      {
        const TScopedValue<std::function<void()>> Detached(Handler, nullptr);
        EXPECT_FALSE(Handler);
        throw std::runtime_error("stop");
      },
      std::runtime_error);
  EXPECT_TRUE(Handler);
}

TEST(ScopedValue, RestoresEarlyOnceOnly) {
  bool Enabled = true;
  {
    TScopedValue<bool> Off(Enabled, false);
    Off.Restore();
    EXPECT_TRUE(Enabled);
    Enabled = false;
  }
  EXPECT_FALSE(Enabled) << "a restored value is left alone at the end of the scope";
}

TEST(FlagScope, RaisesTheFlagAndLowersItAtTheEnd) {
  bool Busy = false;
  EXPECT_THROW(
      {
        const TFlagScope Raised(Busy);
        EXPECT_TRUE(Busy);
        throw std::runtime_error("stop");
      },
      std::runtime_error);
  EXPECT_FALSE(Busy);
}

TEST(FlagScope, ANestedScopeLowersTheFlagForTheEnclosingOne) {
  bool Busy = false;
  TFlagScope Outer(Busy);
  { const TFlagScope Inner(Busy); }
  EXPECT_FALSE(Busy);
}

TEST(FlagScope, LowersEarlyOnceOnly) {
  bool Busy = false;
  {
    TFlagScope Raised(Busy);
    Raised.Lower();
    EXPECT_FALSE(Busy);
    Busy = true;
  }
  EXPECT_TRUE(Busy) << "a lowered flag is left alone at the end of the scope";
}
