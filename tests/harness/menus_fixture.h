#pragma once
// The home and stage-select screens shown through the harness, with the points of their
// buttons and readers of what they show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/HostBridge.h"
#include "harness/Harness.h"
#include "menus/FloatingMessage.h"
#include "menus/HomeScene.h"
#include "menus/LevelScene.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"

class MenusFixture : public ::testing::Test {
 protected:
  // Home screen.
  static constexpr engine::Vec2 kPlayPoint = ButtonLayout::kPlay;
  static constexpr engine::Vec2 kSoundPoint = ButtonLayout::kSound;
  static constexpr engine::Vec2 kMusicPoint = ButtonLayout::kMusic;
  static constexpr engine::Vec2 kProportionsPoint = ButtonLayout::kShape;
  // Stage select, stage page.
  static constexpr engine::Vec2 kVidevoPoint = ButtonLayout::kVidevo;
  static constexpr engine::Vec2 kVivoPoint = ButtonLayout::kVivo;
  static constexpr engine::Vec2 kVeduPoint = ButtonLayout::kVedu;
  static constexpr engine::Vec2 kMorePoint = ButtonLayout::kMore;
  static constexpr engine::Vec2 kBackPoint = ButtonLayout::kBack;
  // Stage select, purchase page (shown after the 0.2 s slide).
  static constexpr engine::Vec2 kShopShown{ButtonLayout::kShopPage, 0};
  static constexpr engine::Vec2 kUseGoldPoint = ButtonLayout::kBuyOne - kShopShown;
  static constexpr engine::Vec2 kUseGold1Point = ButtonLayout::kBuyTwo - kShopShown;
  static constexpr engine::Vec2 kUseGold2Point = ButtonLayout::kBuyFive - kShopShown;
  static constexpr engine::Vec2 kWaitPoint = ButtonLayout::kShopBack - kShopShown;
  static constexpr float kFade = 0.5f;

  HomeScene* openHome() {
    harness.show(HomeScene::scene());
    harness.step();
    return harness.find<HomeScene>();
  }
  LevelScene* openLevel() {
    harness.show(LevelScene::scene());
    harness.step();
    return harness.find<LevelScene>();
  }
  // The texts of the floating messages on the running screen, oldest first.
  std::vector<std::string> messages() {
    std::vector<std::string> texts;
    collect(harness.running(), texts);
    return texts;
  }
  int effects(const std::string& file) { return harness.audio().count("effect", file); }
  int hostCalls(const std::string& method) { return harness.engine().host().count(method); }
  int64_t now() { return harness.engine().clock().now(); }

  harness::Harness harness;

 private:
  static void collect(engine::Node* node, std::vector<std::string>& texts) {
    if (!node) return;
    if (auto* message = dynamic_cast<FloatingMessage*>(node)) texts.push_back(message->text());
    for (const auto& child : node->children()) collect(child.get(), texts);
  }
};
