// The upgrade ledger: coin balance and the level tables, through the real store.

#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/core/SettingsStore.h"
#include "menus/ShopHelper.h"
#include "services/SaveKeys.h"

namespace {

// Checks how the shop ledger turns absent, odd and extreme stored values into game values, and how
// a balance change reaches the store. Each test builds its own Harness before its first call to
// ledger(). The level cases put raw numbers under the save keys for the getters to translate,
// while the balance tests compare flush counts and store contents around a call.
ShopHelper& ledger() {
  return *ShopHelper::shareShopHelper();
}

struct LevelCase {
  std::optional<int> stored;  // empty: the key is absent
  int maxMP;
  int lives;
};

// googletest finds this overload by argument-dependent lookup; without it a failing case would be
// reported as the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << "stored level " << (c.stored ? std::to_string(*c.stored) : "absent");
}

class ShopHelperLevels : public testing::TestWithParam<LevelCase> {};

TEST_P(ShopHelperLevels, StoredLevelGivesItsGameValue) {
  harness::Harness h;
  // The same number goes under both keys although the tables differ: level 3 gives 40 MP and 5
  // lives, level 4 gives 60 MP and still 5 lives.
  if (GetParam().stored) {
    SaveKeys::write(SaveKeys::kMPLevel, *GetParam().stored);
    SaveKeys::write(SaveKeys::kLifeLevel, *GetParam().stored);
  }
  EXPECT_EQ(ledger().getHeroMPLevel(), GetParam().maxMP);
  EXPECT_EQ(ledger().getHeroLifeLevel(), GetParam().lives);
}

INSTANTIATE_TEST_SUITE_P(Table, ShopHelperLevels,
                         testing::Values(LevelCase{std::nullopt, 15, 3}, LevelCase{0, 15, 3},
                                         LevelCase{1, 15, 3}, LevelCase{2, 25, 4},
                                         LevelCase{3, 40, 5}, LevelCase{4, 60, 5},
                                         LevelCase{5, 100, 5}, LevelCase{7, 100, 5},
                                         LevelCase{9, 100, 5}, LevelCase{-2, 15, 3},
                                         LevelCase{INT32_MIN, 15, 3},
                                         LevelCase{INT32_MAX, 100, 5}));

TEST(ShopHelper, SameObjectOnEveryCall) {
  harness::Harness h;
  EXPECT_EQ(ShopHelper::shareShopHelper(), ShopHelper::shareShopHelper());
}

TEST(ShopHelper, FreshStoreHasNoCoins) {
  harness::Harness h;
  EXPECT_EQ(ledger().getHeroCoins(), 0);
}

TEST(ShopHelper, ZeroBalanceIsWrittenAndFlushed) {
  harness::Harness h;
  ASSERT_TRUE(ledger().setHeroCoins(120));
  // Counted after the 120 is stored, so that storing 0 must account for exactly one more flush.
  const int before = h.engine().store().flushCount();
  EXPECT_TRUE(ledger().setHeroCoins(0));
  EXPECT_EQ(ledger().getHeroCoins(), 0);
  EXPECT_EQ(h.engine().store().flushCount(), before + 1);
}

TEST(ShopHelper, NegativeBalanceIsRefusedAndNothingIsWritten) {
  harness::Harness h;
  ASSERT_TRUE(ledger().setHeroCoins(25));
  // auto makes a copy here, so the later comparison is against the contents from before the
  // refused call.
  const auto before = h.engine().store().contents();
  const int flushes = h.engine().store().flushCount();
  EXPECT_FALSE(ledger().setHeroCoins(-1));
  EXPECT_EQ(ledger().getHeroCoins(), 25);
  EXPECT_EQ(h.engine().store().contents(), before);
  EXPECT_EQ(h.engine().store().flushCount(), flushes);
  h.restart();
  EXPECT_EQ(ledger().getHeroCoins(), 25);
}

}  // namespace
