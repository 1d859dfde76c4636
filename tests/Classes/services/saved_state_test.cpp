// The saved-state keys: their spelling and defaults bind any store an earlier version wrote,
// so these tests name the keys literally and go through the real store on disk.

#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/core/SettingsStore.h"
#include "menus/ShopHelper.h"
#include "services/GameSound.h"
#include "services/Global.h"
#include "services/ReferenceTime.h"
#include "services/SaveKeys.h"

namespace {

// Guards the names and defaults of the saved values from both sides. One test reads a fresh store,
// one writes through the services and looks up the literal names after a restart, and one writes
// the literal names and reads through the services. A renamed key or changed default therefore
// fails here, even when the services still agree among themselves.
TEST(SaveKeys, FreshStoreReadsEveryDefault) {
  harness::Harness h;
  EXPECT_FALSE(SaveKeys::read(SaveKeys::kFirstTimePlayGame));
  EXPECT_EQ(SaveKeys::read(SaveKeys::kCurrentMana), 0);
  EXPECT_EQ(SaveKeys::read(SaveKeys::kLastTime), "");
  EXPECT_EQ(SaveKeys::read(SaveKeys::kCoins), 0);
  EXPECT_EQ(SaveKeys::read(SaveKeys::kMPLevel), 0);
  EXPECT_EQ(SaveKeys::read(SaveKeys::kLifeLevel), 0);
  EXPECT_FALSE(SaveKeys::read(SaveKeys::kSoundMusic));
  EXPECT_FALSE(SaveKeys::read(SaveKeys::kSoundEffect));
  EXPECT_EQ(SaveKeys::read(SaveKeys::kPlayTotal), 0);
  EXPECT_EQ(SaveKeys::read(SaveKeys::kBestScore), 0.0f);
  EXPECT_EQ(SaveKeys::read(SaveKeys::kLastScore), 0.0f);
  EXPECT_EQ(SaveKeys::read(SaveKeys::kKillBoss), 0);
  // Reading a default must not write it, so the store is still empty after all the reads.
  EXPECT_TRUE(h.engine().store().contents().empty());
}

// The numbers all differ, so two keys that trade places are noticed.
TEST(SaveKeys, EveryValueSurvivesARestartUnderItsExactName) {
  harness::Harness h;
  SaveKeys::write(SaveKeys::kFirstTimePlayGame, true);
  SaveKeys::write(SaveKeys::kCurrentMana, 12);
  ReferenceTime::write(1766491200L);
  ShopHelper::shareShopHelper()->setHeroCoins(340);
  SaveKeys::write(SaveKeys::kMPLevel, 2);
  SaveKeys::write(SaveKeys::kLifeLevel, 3);
  GameSound::sharedGameSound()->setMusicEnable(true);
  GameSound::sharedGameSound()->setEffectEnable(true);
  Global::sharedGlobal()->gameSetPlayTotal(7);
  SaveKeys::write(SaveKeys::kBestScore, 1234.0f);
  SaveKeys::write(SaveKeys::kLastScore, 56.0f);
  // Not flushed by itself: the store's shutdown at exit keeps it.
  SaveKeys::write(SaveKeys::kKillBoss, 4);
  h.restart();

  // Each fallback below differs from the value written, so a missing name cannot pass. The
  // spellings must stay as they are, odd ones included: under a changed name, an existing store
  // would read as the default.
  const auto& store = h.engine().store();
  EXPECT_TRUE(store.boolValue("userDefautFirstTimePlayGame", false));
  EXPECT_EQ(store.intValue("userDefautCurrentMana", 0), 12);
  EXPECT_EQ(store.textValue("userDefautLastTime", ""), "1766491200");
  EXPECT_EQ(store.intValue("KorvathCoins", 0), 340);
  EXPECT_EQ(store.intValue("kTavoMPCurrenLV", 0), 2);
  EXPECT_EQ(store.intValue("kTavoLifeCurrenLV", 0), 3);
  EXPECT_TRUE(store.boolValue("keyGameSoundMusic", false));
  EXPECT_TRUE(store.boolValue("keyGameSoundEffect", false));
  EXPECT_EQ(store.intValue("keyGamePlayTotal", 0), 7);
  EXPECT_EQ(store.floatValue("best-score", 0), 1234.0f);
  EXPECT_EQ(store.floatValue("last-score", 0), 56.0f);
  EXPECT_EQ(store.intValue("killboss", 0), 4);
  // Twelve values were written, so twelve entries mean that none went under a second name as well.
  EXPECT_EQ(store.contents().size(), 12u);
}

TEST(SaveKeys, ServicesReadAStoreWrittenUnderTheLiteralNames) {
  harness::Harness h;
  auto& store = h.engine().store();
  store.setInt("KorvathCoins", 99);
  store.setInt("kTavoMPCurrenLV", 4);
  store.setInt("kTavoLifeCurrenLV", 2);
  // The two switches get opposite values, so reading one for the other would fail.
  store.setBool("keyGameSoundMusic", false);
  store.setBool("keyGameSoundEffect", true);
  store.setInt("keyGamePlayTotal", 3);
  store.setText("userDefautLastTime", "1700000000");
  // Puts the values on disk before the restart reads them back.
  store.flush();
  h.restart();
  EXPECT_EQ(ShopHelper::shareShopHelper()->getHeroCoins(), 99);
  // These getters return what a level is worth, not the level: stored MP level 4 gives 60, and
  // life level 2 gives 4.
  EXPECT_EQ(ShopHelper::shareShopHelper()->getHeroMPLevel(), 60);
  EXPECT_EQ(ShopHelper::shareShopHelper()->getHeroLifeLevel(), 4);
  EXPECT_FALSE(GameSound::sharedGameSound()->musicEnabled());
  EXPECT_TRUE(GameSound::sharedGameSound()->effectEnabled());
  EXPECT_EQ(Global::sharedGlobal()->gameGetPlayTotal(), 3);
  EXPECT_EQ(ReferenceTime::read(), 1700000000L);
}

}  // namespace
