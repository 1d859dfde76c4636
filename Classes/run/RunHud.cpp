/*
 * Builds the run's controls and numbers and stores them in the scene's fields, where other classes
 * reach them. addButtons must run first, because it creates the hud layer that addStatusLine and
 * addSpeedMark add to. The lives, level and staff charges must already be set, as the labels copy
 * them when built; the score and coins are set here. The static helpers keep no state and work on
 * whatever item or label they are given.
 */
#include "run/RunHud.h"

#include <string>

#include "engine/core/Menu.h"
#include "menus/ShopHelper.h"
#include "run/RunLook.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"
#include "services/GameOptions.h"
#include "services/SaveKeys.h"

using engine::BitmapLabel;
using engine::ImageMenuItem;
using engine::Sprite;
using engine::Vec2;

namespace {

// The touch area is given on its own, so it does not depend on the size of the jump button's
// picture.
constexpr engine::Size kJumpTouchArea{300, 300};
constexpr Vec2 kSpeedMarkAt{86, 540};
constexpr float kSpeedTextScale = 0.7f;

// Where the jump, attack and staff buttons sit for the player's hands.
struct HandPlaces {
  Vec2 jump, attack, skill;
};
constexpr HandPlaces kRightHanded{ButtonLayout::kJump, ButtonLayout::kAttack, ButtonLayout::kSkill};
constexpr HandPlaces kSwappedHands{ButtonLayout::kJumpSwapped, ButtonLayout::kAttackSwapped,
                                   ButtonLayout::kSkillSwapped};

}  // namespace

void RunHud::addButtons() {
  // Read once while building: changing the option later does not move buttons that already exist.
  const HandPlaces& places = GameOptions::swappedHands() ? kSwappedHands : kRightHanded;
  scene_.hudLayer = engine::Layer::create();
  scene_.hudLayer->setPosition(0, 0);
  // Both menus and the status line hang from this one layer, so RunEnding clears them from view by
  // moving it up 1000 px.
  scene_.addChild(scene_.hudLayer, RunLook::kHudZ);
  scene_.buttonMenu = engine::Menu::create();
  scene_.buttonMenu->setPosition(0, 0);
  scene_.hudLayer->addChild(scene_.buttonMenu, RunLook::kMenuZ);
  scene_.jumpMenu = engine::Menu::create();
  scene_.jumpMenu->setPosition(0, 0);
  scene_.hudLayer->addChild(scene_.jumpMenu, RunLook::kMenuZ);
  // Held controls, not choices: their keys stay theirs and the focus ring passes them by.
  scene_.buttonMenu->setKeyFocusable(false);
  scene_.jumpMenu->setKeyFocusable(false);

  // The callbacks capture the scene and not this RunHud, which may be gone by the time a button is
  // pressed. This is the one button here that is not hidden after it is built.
  scene_.pauseButton =
      ImageMenuItem::create(assets::kImgIconPausePng, assets::kImgIconPauseSelPng,
                            [&scene = scene_](engine::MenuItem*) { scene.selectMenu(); });
  scene_.pauseButton->setPosition(ButtonLayout::kPause);
  scene_.pauseButton->bindKey(engine::Key::P);
  scene_.buttonMenu->addItem(scene_.pauseButton);

  scene_.attackButton =
      ImageMenuItem::create(assets::kButtonAttackPng, assets::kButtonAttackSelPng,
                            [&scene = scene_](engine::MenuItem*) { scene.heroAttack(); });
  scene_.attackButton->setPosition(places.attack);
  scene_.attackButton->bindKey(engine::Key::J);
  // A second key for the same button: J and Enter both attack.
  scene_.attackButton->bindKey(engine::Key::Enter);
  hideButton(*scene_.attackButton);
  scene_.buttonMenu->addItem(scene_.attackButton);

  // Its own menu, so that one thumb can hold it while the other taps attack.
  scene_.jumpButton =
      ImageMenuItem::create(assets::kButtonJumpPng, assets::kButtonJumpSelPng,
                            [&scene = scene_](engine::MenuItem*) { scene.heroJump(); });
  scene_.jumpButton->setPosition(places.jump);
  scene_.jumpButton->setTouchAreaSize(kJumpTouchArea);
  scene_.jumpButton->bindKey(engine::Key::Space);
  hideButton(*scene_.jumpButton);
  scene_.jumpMenu->addItem(scene_.jumpButton);

  // The third picture is for the disabled state, which shows when the button is visible but no
  // charges are left.
  scene_.skillButton = ImageMenuItem::create(
      assets::kButtonSkillgayPng, assets::kButtonSkillgaySelPng, assets::kButtonSkillgayDisPng,
      [&scene = scene_](engine::MenuItem*) { scene.onSkillGay(); });
  scene_.skillButton->setPosition(places.skill);
  scene_.skillButton->bindKey(engine::Key::K);
  hideButton(*scene_.skillButton);
  scene_.buttonMenu->addItem(scene_.skillButton);
  scene_.skillLabel = BitmapLabel::create(std::to_string(scene_.skillCharges), assets::kHobo32Fnt);
  // Measured from the button's own corner. As a child of the button, the count moves and hides
  // with it.
  scene_.skillLabel->setPosition(36, 34);
  scene_.skillButton->addChild(scene_.skillLabel);
}

void RunHud::addStatusLine() {
  const auto icon = [this](const char* file, Vec2 at) {
    auto picture = Sprite::create(file);
    picture->setPosition(at);
    scene_.hudLayer->addChild(picture, RunLook::kStatusZ);
  };
  // Anchored at the middle of the left edge, so the numbers grow to the right.
  const auto number = [this](int value, const char* font, Vec2 at) {
    auto label = BitmapLabel::create(std::to_string(value), font);
    label->setAnchor({0, 0.5f});
    label->setPosition(at);
    scene_.hudLayer->addChild(label, RunLook::kStatusZ);
    return label;
  };
  icon(assets::kLifeIconPng, {40, 596});
  scene_.livesLabel = number(scene_.lives, assets::kHobo64Fnt, {90, 596});
  // The lives use the 64 font scaled down, which still leaves them larger than the other numbers.
  scene_.livesLabel->setScale(0.8f);
  icon(assets::kIconFlagPng, {260, 596});
  scene_.levelLabel = number(scene_.level, assets::kHobo32Fnt, {290, 596});
  icon(assets::kIconScorePng, {420, 592});
  // Reset before the label is made, so that the label starts at 0; points added before this call
  // would be lost.
  scene_.runScore = 0;
  scene_.scoreLabel = number(scene_.runScore, assets::kHobo32Fnt, {444, 596});
  icon(assets::kIconCoinPng, {680, 596});
  // Starts from the coins the player already has, not from zero. What a run gained is thus the
  // difference from this value, which is how RunTally works it out.
  scene_.coinCount = ShopHelper::shareShopHelper()->getHeroCoins();
  scene_.coinLabel = number(scene_.coinCount, assets::kHobo32Fnt, {710, 596});
}

void RunHud::addSpeedMark() {
  const int percent = GameOptions::gameSpeed();
  // At full speed or above nothing is built and speedMark is left as it was, so code that uses it
  // must allow for its absence.
  if (percent >= 100) return;
  scene_.speedMark = Sprite::create(assets::kSpeedMarkPng);
  scene_.speedMark->setPosition(kSpeedMarkAt);
  scene_.hudLayer->addChild(scene_.speedMark, RunLook::kStatusZ);
  // The label is placed in the plate's own coordinates: on a plate of 100 by 40 it would sit at
  // (64, 22).
  const engine::Size plate = scene_.speedMark->contentSize();
  auto label = BitmapLabel::create(std::to_string(percent) + "%", assets::kHobo32Fnt);
  label->setScale(kSpeedTextScale);
  // Right of the snail drawn on the plate's left.
  label->setPosition(plate.width * 0.64f, plate.height / 2 + 2);
  scene_.speedMark->addChild(label);
}

void RunHud::showNumber(BitmapLabel& label, int value) {
  label.setText(std::to_string(value));
}

// Showing and enabling are separate: a button can be on screen yet refuse presses, like the staff
// without charges.
void RunHud::showButton(engine::MenuItem& item, bool enabled) {
  item.setVisible(true);
  item.setEnabled(enabled);
}

// Disabled as well as hidden, so that a bound key or a touch is not held back by visibility alone.
// showButton undoes both.
void RunHud::hideButton(engine::MenuItem& item) {
  item.setVisible(false);
  item.setEnabled(false);
}
