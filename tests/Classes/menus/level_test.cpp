// Stage select: the MP shown and spent, refusals, the refill while shown and the catch-up of
// the time away, the MP shop and leaving for a stage or home.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ColorLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"
#include "menus/ShopHelper.h"
#include "menus_fixture.h"
#include "run/SurviveScene.h"
#include "run/VedaVarur.h"
#include "run/VidevoScene.h"
#include "services/ReferenceTime.h"
#include "services/SaveKeys.h"

namespace {

using Strings = std::vector<std::string>;

class Level : public MenusFixture {
 protected:
  // A store holding `mp` MP, refill reference `last` (0: none) and `coins`, then the screen.
  void open(int mp, long last, int coins = 0) {
    SaveKeys::write(SaveKeys::kCurrentMana, mp);
    if (last != 0) ReferenceTime::write(last);
    ShopHelper::shareShopHelper()->setHeroCoins(coins);
    level = openLevel();
    ASSERT_NE(level, nullptr);
  }
  int mp() { return SaveKeys::read(SaveKeys::kCurrentMana); }
  int coins() { return ShopHelper::shareShopHelper()->getHeroCoins(); }
  std::string mpText() { return level->mpLabel->text(); }
  std::string timerText() { return level->timerLabel->text(); }
  bool covered() { return harness.findIn<engine::ColorLayer>(level) != nullptr; }
  // The bar once its 0.5 s slide is over.
  float barX() {
    harness.advance(0.5f);
    return level->mpBar->x();
  }
  // The purchase page after its 0.2 s slide.
  void openShop() {
    harness.tap(kMorePoint);
    harness.advance(0.2f);
  }

  // The run the screen opened: 1 Vivo, 2 Videvo, 3 Vedu; 0 none.
  int openedStage() {
    if (harness.find<VidevoScene>()) return 2;
    if (harness.find<VedaVarur>()) return 3;
    return harness.find<SurviveScene>() ? 1 : 0;
  }

  LevelScene* level = nullptr;
};

TEST_F(Level, AFreshGameShowsFullMPAndSpendingOnVidevoOpensItBehindTheLoadingCover) {
  openHome();
  harness.tap(kPlayPoint);
  harness.advance(kFade);
  level = harness.find<LevelScene>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(mpText(), "15/15");
  EXPECT_EQ(timerText(), "");
  EXPECT_FLOAT_EQ(barX(), 845);
  EXPECT_EQ(coins(), 0);

  const int clicks = effects(assets::kButtonMp3);
  harness.tap(kVidevoPoint);
  EXPECT_EQ(messages(), Strings{"You use 3 MP!"});
  EXPECT_EQ(mpText(), "12/15");
  EXPECT_EQ(mp(), 12);
  EXPECT_EQ(effects(assets::kButtonMp3), clicks + 2);
  EXPECT_EQ(level->menu->position(), engine::Vec2(0, 960));
  EXPECT_FLOAT_EQ(barX(), 875);
  harness.advance(0.5f);
  EXPECT_EQ(timerText(), "01:00");

  harness.advance(0.45f);
  EXPECT_FALSE(covered());
  harness.step(2);
  EXPECT_TRUE(covered());
  EXPECT_EQ(level->menu->position(), engine::Vec2(0, 0));
  EXPECT_EQ(effects(assets::kButtonMp3), clicks + 3);
  harness.advance(kFade);
  EXPECT_EQ(harness.find<LevelScene>(), nullptr);
  EXPECT_EQ(openedStage(), 2);
}

TEST_F(Level, AStageThatCostsMoreThanTheMPLeftIsRefusedAndTheButtonsComeBack) {
  struct Case {
    int mp;
    engine::Vec2 button;
    const char* message;
  };
  const Case cases[] = {
      {2, kVidevoPoint, "You need 3 MP to play!"},
      {4, kVeduPoint, "You need 5 MP to play!"},
      {0, kVeduPoint, "Not enough MP"},
      {0, kVidevoPoint, "Not enough MP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + std::to_string(c.mp));
    open(c.mp, now());
    harness.tap(c.button);
    EXPECT_EQ(messages(), Strings{c.message});
    EXPECT_EQ(mp(), c.mp);
    EXPECT_GT(level->mpLabel->runningActionCount(), 0);
    EXPECT_FALSE(level->busy);
    EXPECT_EQ(level->menu->position(), engine::Vec2(0, 0));
    harness.advance(2);
    EXPECT_EQ(harness.find<LevelScene>(), level);
    EXPECT_FALSE(covered());
    EXPECT_TRUE(level->mpLabel->visible());
  }
}

// A double tap on a stage the player cannot afford blinks the MP twice at once; the MP label
// still ends visible.
TEST_F(Level, TwoRefusalsInARowLeaveTheMPLabelVisible) {
  open(1, now());
  harness.tap(kVidevoPoint);
  harness.advance(0.2f);
  ASSERT_FALSE(level->mpLabel->visible()) << "the second tap lands while the label is hidden";
  harness.tap(kVeduPoint);
  harness.advance(2);
  EXPECT_EQ(level->mpLabel->runningActionCount(), 0);
  EXPECT_TRUE(level->mpLabel->visible());
}

TEST_F(Level, VeduCostsFiveMP) {
  open(7, now());
  harness.tap(kVeduPoint);
  EXPECT_EQ(messages(), Strings{"You use 5 MP!"});
  EXPECT_EQ(mp(), 2);
  harness.advance(1.5f);
  EXPECT_TRUE(covered());
  harness.advance(kFade);
  EXPECT_EQ(openedStage(), 3);
}

TEST_F(Level, VivoOpensAtOnceWithoutMP) {
  open(0, now());
  harness.tap(kVivoPoint);
  EXPECT_TRUE(covered());
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(mp(), 0);
  harness.advance(kFade);
  EXPECT_EQ(openedStage(), 1);
  EXPECT_EQ(mp(), 0);
}

TEST_F(Level, TappingAStageTwiceStartsOnlyOne) {
  open(15, now());
  harness.tap(kVidevoPoint);
  harness.tap(kVidevoPoint);
  harness.tap(kVeduPoint);
  level->onCell();
  level->onFize();
  EXPECT_EQ(mp(), 12);
  EXPECT_EQ(messages(), Strings{"You use 3 MP!"});
  EXPECT_EQ(level->chosenStage, 2);
  harness.advance(1.5f);
  EXPECT_TRUE(harness.engine().inTransition());
  harness.advance(kFade);
  EXPECT_EQ(openedStage(), 2);
}

TEST_F(Level, TheTimeAwayIsCreditedWhenTheScreenIsBuilt) {
  struct Case {
    const char* name;
    int mp;
    long away;  // seconds since the stored reference time; negative: the clock went back
    Strings messages;
    const char* mpText;
    const char* timer;
    long storedAfter;  // relative to the stored reference time
  };
  const Case cases[] = {
      {"two minutes and ten seconds", 10, 130, {"You get 2 MP!"}, "12/15", "00:50", 120},
      {"under a minute", 10, 45, {}, "10/15", "00:15", 0},
      {"exactly a minute", 10, 60, {"You get 1 MP!"}, "11/15", "01:00", 60},
      {"twenty minutes", 10, 1200, {"Your MP is maximum now!"}, "15/15", "", 1200},
      {"just enough to fill up", 13, 125, {"Your MP is maximum now!"}, "15/15", "", 120},
      {"the clock set back", 10, -500, {}, "10/15", "01:00", -500},
      {"full MP", 15, 4000, {}, "15/15", "", 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long reference = now();
    SaveKeys::write(SaveKeys::kCurrentMana, c.mp);
    ReferenceTime::write(reference);
    harness.engine().clock().set(reference + c.away);
    level = openLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(mpText(), c.mpText);
    EXPECT_EQ(timerText(), c.timer);
    EXPECT_EQ(ReferenceTime::read(), reference + c.storedAfter);
  }
}

// The app dies right after the next flush that completes: nothing later reaches the disk.
void dieAfterOneFlush(engine::SettingsStore& store) {
  auto started = std::make_shared<int>(0);
  store.setFlushProbe([started](const char* stage) {
    if (std::string(stage) == "temp-written") ++*started;
    return *started <= 1;
  });
}

// A refill writes the MP and its new reference time, then flushes once: killed in between,
// the next start would credit the same minutes again.
TEST_F(Level, ARefillAndItsReferenceTimeReachTheDiskTogether) {
  struct Case {
    const char* name;
    bool whileShown;  // the minute ends on the screen, or three minutes away are credited
    int credited;
  };
  for (const Case& c : {Case{"time away", false, 13}, Case{"minute on the screen", true, 11}}) {
    SCOPED_TRACE(c.name);
    const long start = now();
    SaveKeys::write(SaveKeys::kCurrentMana, 10);
    ReferenceTime::write(c.whileShown ? start : start - 180);
    if (c.whileShown) {
      level = openLevel();
      harness.advance(59);
    }
    dieAfterOneFlush(harness.engine().store());
    if (c.whileShown)
      harness.advance(1);
    else
      level = openLevel();
    ASSERT_EQ(mp(), c.credited);
    harness.restart();
    harness.engine().clock().set(start + (c.whileShown ? 60 : 0));
    level = openLevel();
    EXPECT_EQ(mp(), c.credited);
    EXPECT_TRUE(messages().empty());
  }
}

// Building the screen saves at most once, and a damaged coin balance is repaired in that save:
// the app killed right after the visit finds the balance at 0.
TEST_F(Level, AVisitSavesOnceWithTheRepairOfADamagedBalance) {
  struct Case {
    const char* name;
    int mp;
    long away;  // since the stored reference time
  };
  const Case cases[] = {
      {"full MP", 15, 0}, {"within a refill minute", 10, 30}, {"a minute credited", 10, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SettingsStore& store = harness.engine().store();
    SaveKeys::write(SaveKeys::kCurrentMana, c.mp);
    ReferenceTime::write(now() - c.away);
    store.setInt("KorvathCoins", -5);
    auto saves = std::make_shared<int>(0);
    store.setFlushProbe([saves](const char* stage) {
      if (std::string(stage) == "temp-written") ++*saves;
      return *saves <= 1;
    });
    level = openLevel();
    harness.advance(2);
    EXPECT_EQ(*saves, 1);
    harness.restart();
    EXPECT_EQ(harness.engine().store().intValue("KorvathCoins", 99), 0);
  }
}

TEST_F(Level, WithoutAStoredTimeTheRefillStartsAFreshMinute) {
  open(10, 0);
  EXPECT_EQ(ReferenceTime::read(), now());
  EXPECT_EQ(timerText(), "01:00");
  EXPECT_EQ(mpText(), "10/15");
}

TEST_F(Level, AnUnreadableStoredTimeCountsAsNone) {
  SaveKeys::write(SaveKeys::kLastTime, "soon");
  open(10, 0);
  EXPECT_EQ(ReferenceTime::read(), now());
  EXPECT_EQ(timerText(), "01:00");
  EXPECT_TRUE(messages().empty());
}

// A stored time before 1970 (a corrupt store) is no time to count from: it counts as now,
// credits nothing and is written back repaired. Counting from it would overflow.
TEST_F(Level, AReferenceTimeOutOfAnySaneRangeCountsAsNowAndIsRepaired) {
  for (const char* stored : {"-9223372036854775000", "-9223372036854775808",
                             "-123456789012345678901234567890", "-1", "9223372036854775807"}) {
    SCOPED_TRACE(stored);
    SaveKeys::write(SaveKeys::kCurrentMana, 10);
    SaveKeys::write(SaveKeys::kLastTime, stored);
    level = openLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(mpText(), "10/15");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(timerText(), "01:00");
    EXPECT_EQ(ReferenceTime::read(), now());
    // The repaired time is on the disk.
    harness.restart();
    EXPECT_EQ(ReferenceTime::read(), now());
  }
}

TEST_F(Level, WhileShownTheMPRefillsAPointAMinute) {
  const long reference = now();
  open(13, reference);
  EXPECT_EQ(timerText(), "01:00");
  harness.advance(1);
  EXPECT_EQ(timerText(), "00:59");
  harness.advance(58);
  EXPECT_EQ(timerText(), "00:01");
  EXPECT_EQ(mp(), 13);
  harness.advance(1);
  EXPECT_EQ(mp(), 14);
  EXPECT_EQ(mpText(), "14/15");
  EXPECT_EQ(timerText(), "01:00");
  EXPECT_EQ(ReferenceTime::read(), reference + 60);
  EXPECT_EQ(messages(), Strings{"You get 1 MP!"});
  EXPECT_FLOAT_EQ(barX(), 855);

  harness.advance(60);
  EXPECT_EQ(mp(), 15);
  EXPECT_EQ(ReferenceTime::read(), reference + 120);
  harness.advance(1);
  EXPECT_EQ(timerText(), "");
  // Full MP: the tick leaves the reference time alone.
  harness.advance(120);
  EXPECT_EQ(mp(), 15);
  EXPECT_EQ(ReferenceTime::read(), reference + 120);
}

TEST_F(Level, TheTimerShowsMinutesAndSecondsWithTwoDigitsEach) {
  open(15, now());
  const std::pair<int, const char*> cases[] = {{60, "01:00"}, {59, "00:59"},  {9, "00:09"},
                                               {0, "00:00"},  {605, "10:05"}, {659, "10:59"}};
  for (const auto& [seconds, text] : cases) {
    level->updateLbTime(seconds);
    EXPECT_EQ(timerText(), text) << seconds;
  }
}

TEST_F(Level, TheShopSlidesInWithTheCoinBalanceAndBackWithoutBuying) {
  open(10, now(), 321);
  EXPECT_EQ(level->coinLabel->text(), "");
  openShop();
  EXPECT_EQ(level->menu->position(), engine::Vec2(-960, 0));
  EXPECT_EQ(level->coinLabel->position(), engine::Vec2(90, 550));
  EXPECT_EQ(level->coinLabel->text(), "321 $");
  const int clicks = effects(assets::kButtonMp3);
  harness.tap(kWaitPoint);
  EXPECT_EQ(effects(assets::kButtonMp3), clicks);
  EXPECT_EQ(level->menu->position(), engine::Vec2(0, 0));
  harness.advance(0.2f);
  EXPECT_EQ(level->coinLabel->position(), engine::Vec2(1050, 550));
  EXPECT_EQ(mp(), 10);
  EXPECT_EQ(coins(), 321);
}

// A quick tap on a button of the purchase page while the page still slides in: the stage
// page comes back and stays, with the coins hidden, and a purchase is charged once.
TEST_F(Level, ATapWhileThePurchasePageSlidesInPutsTheStagePageBackForGood) {
  struct Case {
    const char* name;
    engine::Vec2 button;  // in the menu
    int coinsAfter;
    int mpAfter;
  };
  const Case cases[] = {
      {"wait", ButtonLayout::kShopBack, 500, 10},
      {"one point", ButtonLayout::kBuyOne, 400, 11},
      {"five points", ButtonLayout::kBuyFive, 100, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(10, now(), 500);
    harness.tap(kMorePoint);
    harness.advance(0.15f);
    ASSERT_GT(level->menu->runningActionCount(), 0) << "still sliding";
    harness.queueTap({level->menu->x() + c.button.x, c.button.y});
    harness.step();
    harness.advance(0.3f);
    EXPECT_EQ(level->menu->position(), engine::Vec2(0, 0));
    EXPECT_EQ(level->coinLabel->position(), engine::Vec2(1050, 550));
    EXPECT_EQ(coins(), c.coinsAfter);
    EXPECT_EQ(mp(), c.mpAfter);
  }
}

// Beside a view that keeps its proportions the window shows more than the screen: the page out
// of view (one screen width away) must not show in the band.
TEST_F(Level, OnlyThePageInViewIsShown) {
  open(10, now(), 321);
  // The shown items of each page; the purchase page lies beyond x 960 in the menu.
  const auto shown = [this](bool shop) {
    int n = 0;
    for (const auto& child : level->menu->children())
      if ((child->x() > 960) == shop && child->visible()) ++n;
    return n;
  };
  // The stages, MP, back, the daily run and the boards.
  EXPECT_EQ(shown(false), 7);
  EXPECT_EQ(shown(true), 0);
  EXPECT_FALSE(level->coinLabel->visible());
  harness.tap(kMorePoint);
  harness.advance(0.1f);
  EXPECT_EQ(shown(false) + shown(true), 11) << "both while the menu slides";
  harness.advance(0.1f);
  EXPECT_EQ(shown(false), 0);
  EXPECT_EQ(shown(true), 4);
  EXPECT_TRUE(level->coinLabel->visible());
  harness.tap(kWaitPoint);
  EXPECT_EQ(shown(false), 7);
  EXPECT_EQ(shown(true), 0);
  harness.advance(0.2f);
  EXPECT_FALSE(level->coinLabel->visible()) << "once it has slid away";
}

TEST_F(Level, BuyingMPChargesTheFullPriceAndRefusesWhatItCannotSell) {
  struct Case {
    const char* name;
    int mp;
    int coins;
    engine::Vec2 button;
    int mpAfter;
    int coinsAfter;
    const char* message;
  };
  const Case cases[] = {
      {"one point", 10, 100, kUseGoldPoint, 11, 0, "You get 1 MP!"},
      {"two points", 10, 250, kUseGold1Point, 12, 60, "You get 2 MP!"},
      {"five points past the maximum", 13, 500, kUseGold2Point, 15, 100, "Your MP is maximum now!"},
      {"full MP", 15, 500, kUseGoldPoint, 15, 500, "Maximum MP"},
      {"one coin short", 10, 99, kUseGoldPoint, 10, 99, "Not enough money!"},
      {"short of five points", 0, 399, kUseGold2Point, 0, 399, "Not enough money!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.mp, now(), c.coins);
    openShop();
    harness.tap(c.button);
    EXPECT_EQ(mp(), c.mpAfter);
    EXPECT_EQ(coins(), c.coinsAfter);
    EXPECT_EQ(messages(), Strings{c.message});
    EXPECT_EQ(level->menu->position(), engine::Vec2(0, 0));
    EXPECT_EQ(level->coinLabel->text(), std::to_string(c.coins) + " $");
    EXPECT_EQ(mpText(), std::to_string(c.mpAfter) + "/15");
  }
}

// A purchase writes the lower balance and the MP it pays for, then flushes once: killed in
// between, the coins would be gone and the MP not given.
TEST_F(Level, APurchaseReachesTheDiskInOneFlush) {
  open(10, now(), 250);
  openShop();
  dieAfterOneFlush(harness.engine().store());
  harness.tap(kUseGold1Point);
  ASSERT_EQ(mp(), 12);
  harness.restart();
  EXPECT_EQ(coins(), 60);
  EXPECT_EQ(mp(), 12);
}

TEST_F(Level, BackGoesHome) {
  open(10, now());
  harness.tap(kBackPoint);
  EXPECT_EQ(effects(assets::kButtonMp3), 1);
  harness.advance(kFade);
  EXPECT_NE(harness.find<HomeScene>(), nullptr);
}

// The Back key (Escape, a pad's east button, the browser's back gesture) takes the page's own
// way back: home from the stage page, the stage page from the purchase page.
TEST_F(Level, TheBackKeyDoesWhatThePageOwnWayBackDoes) {
  struct Case {
    const char* name;
    float shopSeconds;  // < 0: the purchase page was never opened
    bool home;
  };
  const Case cases[] = {
      {"on the stage page", -1, true},
      {"on the purchase page", 0.2f, false},
      {"while the purchase page slides in", 0.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(10, now(), 321);
    if (c.shopSeconds >= 0) {
      harness.tap(kMorePoint);
      harness.advance(c.shopSeconds);
    }
    const int clicks = effects(assets::kButtonMp3);
    harness.back();
    EXPECT_FALSE(harness.engine().ended());
    harness.advance(kFade);
    if (c.home) {
      EXPECT_NE(harness.find<HomeScene>(), nullptr);
      EXPECT_EQ(effects(assets::kButtonMp3), clicks + 1) << "as the back button";
      continue;
    }
    ASSERT_EQ(harness.find<LevelScene>(), level);
    EXPECT_EQ(level->menu->position(), engine::Vec2(0, 0)) << "the stage page, and it stays";
    EXPECT_EQ(level->coinLabel->position(), engine::Vec2(1050, 550));
    EXPECT_EQ(effects(assets::kButtonMp3), clicks) << "as wait";
    harness.tap(kVivoPoint);
    harness.advance(kFade);
    EXPECT_EQ(openedStage(), 1) << "the stage buttons answer again";
  }
}

TEST_F(Level, TheBackKeyLeavesAStageOnItsWayAlone) {
  open(10, now());
  harness.tap(kVidevoPoint);
  harness.back();
  harness.advance(kFade);
  EXPECT_EQ(harness.find<LevelScene>(), level) << "not home with the MP spent";
  harness.advance(1.5f);
  EXPECT_EQ(openedStage(), 2);
  EXPECT_EQ(mp(), 7);
}

TEST_F(Level, MessagesRiseFadeAndGoAwayWithoutWaitingForEachOther) {
  open(10, now());
  level->showMessgae("one");
  harness.advance(0.5f);
  level->showMessgae("two");
  EXPECT_EQ(messages(), (Strings{"one", "two"}));
  auto* first = harness.findIn<FloatingMessage>(level);
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->y(), 370, 0.01);
  EXPECT_EQ(first->color(), (engine::Color3B{255, 0, 0}));
  harness.advance(0.5f);
  EXPECT_NEAR(first->y(), 420, 0.01);
  harness.advance(1);
  EXPECT_EQ(messages(), Strings{"two"});
  harness.advance(0.5f);
  EXPECT_TRUE(messages().empty());
}

}  // namespace
