// Every screen steered without a pointer: the order the arrows take the focus ring through
// each screen's items, what Enter does on each, and a touch hiding the ring.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/SdlBackend.h"
#include "engine/core/ImageMenuItem.h"
#include "engine/core/Menu.h"
#include "engine/core/Random.h"
#include "harness/Harness.h"
#include "menus/HomeScene.h"
#include "menus/LevelScene.h"
#include "menus/ShopHelper.h"
#include "overlays/OTTLayer.h"
#include "overlays/PauseMenu.h"
#include "run/SurviveScene.h"
#include "services/ButtonLayout.h"
#include "services/GameSound.h"
#include "services/SaveKeys.h"

namespace {

using engine::Key;
using engine::Vec2;

// A screen's items by name and the point on screen where each one sits.
using Places = std::vector<std::pair<std::string, Vec2>>;

const Places kHome{{"play", ButtonLayout::kPlay},
                   {"shape", ButtonLayout::kShape},
                   {"sound", ButtonLayout::kSound},
                   {"music", ButtonLayout::kMusic}};
const Places kStages{{"videvo", ButtonLayout::kVidevo},
                     {"vivo", ButtonLayout::kVivo},
                     {"vedu", ButtonLayout::kVedu},
                     {"shop", ButtonLayout::kMore},
                     {"back", ButtonLayout::kBack}};
// The shop page once it has slid into view.
constexpr Vec2 kShopShown{ButtonLayout::kShopPage, 0};
const Places kShop{{"buy1", ButtonLayout::kBuyOne - kShopShown},
                   {"buy2", ButtonLayout::kBuyTwo - kShopShown},
                   {"buy5", ButtonLayout::kBuyFive - kShopShown},
                   {"close", ButtonLayout::kShopBack - kShopShown}};
const Places kResults{{"try again", ButtonLayout::kTryAgain},
                      {"main menu", ButtonLayout::kMainMenu}};
// The close button comes in where the third card was.
const Places kCards{{"card1", {200, 200}}, {"card2", {480, 200}}, {"card3", {760, 200}}};

class Focus : public testing::Test {
 protected:
  void SetUp() override { GameSound::sharedGameSound()->enable(); }

  // The name of the ringed item ("" while the ring is hidden): the nearest of `places`.
  std::string ringed(const Places& places) {
    engine::MenuItem* item = harness.engine().focusedItem();
    if (!item) return "";
    const engine::Rect box = item->touchBox();
    const Vec2 at{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    std::string best = "?";
    float nearest = 30;  // the stage cards bob a little
    for (const auto& [name, point] : places) {
      const float d = std::hypot(at.x - point.x, at.y - point.y);
      if (d < nearest) {
        nearest = d;
        best = name;
      }
    }
    return best;
  }
  // Presses and releases each key in turn; the ringed item's name after each.
  std::vector<std::string> steer(const std::vector<Key>& keys, const Places& places) {
    std::vector<std::string> names;
    for (Key key : keys) {
      press(key);
      names.push_back(ringed(places));
    }
    return names;
  }
  void press(Key key) {
    harness.keyDown(key);
    harness.keyUp(key);
  }
  template <class T>
  T* openScreen(engine::RefPtr<engine::Scene> scene) {
    harness.show(scene);
    harness.step();
    return harness.find<T>();
  }
  // A Vivo run that ended with a small score; the result panel is showing.
  SurviveScene* resultPanel() {
    auto* run = openScreen<SurviveScene>(SurviveScene::scene());
    harness.tap({480, 450});
    run->setLife(0);
    harness.advance(3.6f);
    return run;
  }
  int effects(const std::string& file) { return harness.audio().count("effect", file); }

  harness::Harness harness;
};

using Names = std::vector<std::string>;

TEST_F(Focus, HomeScreenOrder) {
  openScreen<HomeScene>(HomeScene::scene());
  EXPECT_EQ(ringed(kHome), "") << "no ring before a key";
  EXPECT_EQ(
      steer({Key::Down, Key::Up, Key::Right, Key::Right, Key::Left, Key::Down, Key::Left}, kHome),
      (Names{"play", "sound", "music", "music", "sound", "play", "shape"}));
}

TEST_F(Focus, HomeScreenActivation) {
  auto* home = openScreen<HomeScene>(HomeScene::scene());
  steer({Key::Up, Key::Up}, kHome);  // shows the ring, then moves to the sound switch
  press(Key::Enter);
  EXPECT_FALSE(home->soundBox->getIsChecked());
  EXPECT_FALSE(GameSound::sharedGameSound()->effectEnabled());
  steer({Key::Right}, kHome);
  press(Key::Space);
  EXPECT_FALSE(home->musicBox->getIsChecked());
  steer({Key::Down}, kHome);
  press(Key::Enter);
  harness.advance(0.6f);
  EXPECT_NE(harness.find<LevelScene>(), nullptr);
}

TEST_F(Focus, StageSelectOrder) {
  openScreen<LevelScene>(LevelScene::scene());
  EXPECT_EQ(steer({Key::Right, Key::Right, Key::Right, Key::Up, Key::Left, Key::Down, Key::Up,
                   Key::Right},
                  kStages),
            (Names{"videvo", "vivo", "vedu", "shop", "back", "videvo", "back", "shop"}));
}

TEST_F(Focus, StageSelectActivation) {
  const struct {
    std::vector<Key> keys;
    int stage;  // the stage chosen
  } cases[] = {
      {{Key::Down}, 2}, {{Key::Down, Key::Right}, 1}, {{Key::Down, Key::Right, Key::Right}, 3}};
  for (const auto& c : cases) {
    SaveKeys::write(SaveKeys::kCurrentMana, 15);
    auto* level = openScreen<LevelScene>(LevelScene::scene());
    harness.tap({300, 100});  // hides the ring: the first key shows it again
    steer(c.keys, kStages);
    press(Key::Enter);
    EXPECT_EQ(level->chosenStage, c.stage);
    harness.advance(2.2f);
    EXPECT_NE(harness.find<SurviveScene>(), nullptr) << c.stage;
    EXPECT_EQ(harness.find<SurviveScene>()->stageNumber, c.stage);
  }
  openScreen<LevelScene>(LevelScene::scene());
  EXPECT_EQ(ringed(kStages), "videvo") << "a key used on the last screen shows the ring at once";
  steer({Key::Up}, kStages);
  press(Key::Enter);
  harness.advance(0.6f);
  EXPECT_NE(harness.find<HomeScene>(), nullptr) << "back";
}

TEST_F(Focus, TheMPShopOrderAndActivation) {
  ShopHelper::shareShopHelper()->setHeroCoins(150);
  SaveKeys::write(SaveKeys::kCurrentMana, 5);
  openScreen<LevelScene>(LevelScene::scene());
  steer({Key::Down, Key::Up, Key::Right}, kStages);  // the shop's "+"
  press(Key::Enter);
  harness.advance(0.3f);
  EXPECT_EQ(ringed(kShop), "buy1") << "the ring moves onto the page that slid in";
  EXPECT_EQ(steer({Key::Right, Key::Down, Key::Left, Key::Up}, kShop),
            (Names{"buy2", "close", "buy5", "buy1"}));
  press(Key::Enter);
  EXPECT_EQ(ShopHelper::shareShopHelper()->getHeroCoins(), 50);
  EXPECT_EQ(SaveKeys::read(SaveKeys::kCurrentMana), 6);
  EXPECT_EQ(ringed(kStages), "videvo") << "back on the stage page";
}

TEST_F(Focus, PauseMenuOrderAndActivation) {
  auto* run = openScreen<SurviveScene>(SurviveScene::scene());
  harness.tap({480, 450});
  press(Key::P);
  auto* pause = harness.find<PauseMenu>();
  ASSERT_NE(pause, nullptr);
  const auto& items = pause->menu->children();
  ASSERT_EQ(items.size(), 3u);
  const auto centre = [](const engine::RefPtr<engine::Node>& n) {
    return n->toWorld({n->contentSize().width / 2, n->contentSize().height / 2});
  };
  const Places places{{"resume", centre(items[0])},
                      {"try again", centre(items[1])},
                      {"main menu", centre(items[2])}};
  EXPECT_EQ(ringed(places), "resume") << "the P key already showed the ring";
  EXPECT_EQ(steer({Key::Down, Key::Down, Key::Down, Key::Up, Key::Up}, places),
            (Names{"try again", "main menu", "main menu", "try again", "resume"}));
  press(Key::Enter);
  EXPECT_EQ(harness.running()->children().front().get(), run) << "resumed";
  EXPECT_EQ(run->playState, SurviveScene::kRunning);

  const struct {
    std::vector<Key> keys;
    bool home;
  } cases[] = {{{Key::Down}, false}, {{Key::Down, Key::Down}, true}};
  for (const auto& c : cases) {
    openScreen<SurviveScene>(SurviveScene::scene());
    press(Key::P);
    EXPECT_EQ(ringed(places), "resume");
    steer(c.keys, places);
    press(Key::Enter);
    harness.advance(0.6f);
    EXPECT_EQ(harness.find<HomeScene>() != nullptr, c.home);
    EXPECT_EQ(harness.find<SurviveScene>() != nullptr, !c.home);
  }
}

TEST_F(Focus, ResultPanelOrderAndActivation) {
  resultPanel();
  EXPECT_EQ(steer({Key::Left, Key::Left, Key::Right, Key::Left}, kResults),
            (Names{"try again", "main menu", "try again", "main menu"}));
  press(Key::Enter);
  harness.advance(0.6f);
  EXPECT_NE(harness.find<HomeScene>(), nullptr);

  resultPanel();
  steer({Key::Left}, kResults);
  press(Key::Enter);
  harness.advance(0.6f);
  auto* again = harness.find<SurviveScene>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->playState, SurviveScene::kWaiting) << "a fresh run";
}

TEST_F(Focus, BonusCardsOrderAndActivation) {
  auto* run = openScreen<SurviveScene>(SurviveScene::scene());
  auto game = OTTLayer::create();
  game->setPosition(0, 0);
  run->addChild(game, 999);
  harness.engine().random().script({0, 0});  // the hidden card is a 1
  game->bonusShow();
  harness.advance(0.6f);
  EXPECT_EQ(steer({Key::Right, Key::Right, Key::Right, Key::Right, Key::Left}, kCards),
            (Names{"card1", "card2", "card3", "card3", "card2"}));
  press(Key::Enter);  // 2 against the hidden 1: a loss
  EXPECT_EQ(game->playerChoice, 2);
  for (int i = 0; i < 600 && game->verdict == 0; ++i) harness.step();
  harness.advance(0.7f);
  press(Key::Right);
  EXPECT_EQ(harness.engine().focusedItem(), game->closeButton.get());
  press(Key::Enter);
  harness.advance(0.6f);
  EXPECT_EQ(game->bonusPanel->position(), Vec2(2000, 2000)) << "closed";
}

// Enter on an item that then leaves the screen: the ring goes to the first item left, and the
// next Enter only shows the player where it went. The one after presses there.
TEST_F(Focus, TheRingShowsWhereItWentBeforeAKeyPressesThere) {
  struct Case {
    const char* name;
    // Shows the ring on the item that leaves once pressed.
    std::function<void()> open;
    // Whether the item the ring went to has been pressed.
    std::function<bool()> pressed;
  };
  SurviveScene* run = nullptr;
  const Case cases[] = {
      {"the bonus game's close button",
       [&] {
         run = openScreen<SurviveScene>(SurviveScene::scene());
         harness.tap({480, 450});
         run->updateScore(4000);
         // The bonus game is offered; the hidden card is a 3, so the first card loses.
         harness.engine().random().script({9, 2});
         run->setLife(0);
         harness.advance(3.6f);
         harness.tap(kCards[0].second);
         harness.advance(3.5f);                    // the verdict, then the close button's slide
         steer({Key::Right, Key::Right}, kCards);  // from the chosen card to the close button
         ASSERT_EQ(harness.engine().focusedItem(), run->bonusLayer->closeButton.get());
       },
       [&] { return harness.find<SurviveScene>() != run; }},
      {"the MP shop's \"+\"",
       [&] {
         ShopHelper::shareShopHelper()->setHeroCoins(150);
         SaveKeys::write(SaveKeys::kCurrentMana, 5);
         openScreen<LevelScene>(LevelScene::scene());
         harness.tap({300, 100});  // hides the ring: the first key shows it again
         steer({Key::Down, Key::Up, Key::Right}, kStages);
         ASSERT_EQ(ringed(kStages), "shop");
       },
       [&] { return ShopHelper::shareShopHelper()->getHeroCoins() != 150; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    press(Key::Enter);
    harness.advance(0.6f);
    engine::MenuItem* went = harness.engine().focusedItem();
    ASSERT_NE(went, nullptr) << "the ring shows on the first item left";
    press(Key::Enter);
    harness.advance(0.6f);
    EXPECT_FALSE(c.pressed());
    EXPECT_EQ(harness.engine().focusedItem(), went);
    press(Key::Enter);
    harness.advance(0.6f);
    EXPECT_TRUE(c.pressed());
  }
}

TEST_F(Focus, ATouchHidesTheRingUntilTheNextKey) {
  auto* home = openScreen<HomeScene>(HomeScene::scene());
  steer({Key::Up, Key::Up, Key::Right}, kHome);
  harness.tap({100, 100});
  EXPECT_EQ(ringed(kHome), "");
  press(Key::Enter);
  EXPECT_TRUE(home->musicBox->getIsChecked()) << "the first key only shows the ring";
  EXPECT_EQ(ringed(kHome), "music") << "where it was";
  harness.tap({900, 430});
  EXPECT_FALSE(home->musicBox->getIsChecked()) << "touch keeps working";
}

TEST_F(Focus, TheRingIsDrawnAroundTheRingedItem) {
  openScreen<HomeScene>(HomeScene::scene());
  press(Key::Down);
  engine::MenuItem* play = harness.engine().focusedItem();
  ASSERT_NE(play, nullptr);
  harness.engine().draw();
  const engine::Rect box = play->touchBox();
  auto& backend = dynamic_cast<engine::SdlBackend&>(harness.engine().backend());
  engine::Color4B pixel;
  // Half way along the top edge, 11 px above the item: inside the gold band of the ring.
  const int x = static_cast<int>(box.origin.x + box.size.width / 2);
  const int y = static_cast<int>(640 - (box.origin.y + box.size.height + 11));
  ASSERT_TRUE(backend.readPixel(x, y, pixel));
  EXPECT_EQ(pixel, (engine::Color4B{255, 214, 64, 255}));
  harness.tap({100, 100});
  harness.engine().draw();
  ASSERT_TRUE(backend.readPixel(x, y, pixel));
  EXPECT_NE(pixel, (engine::Color4B{255, 214, 64, 255})) << "hidden after a touch";
}

}  // namespace
