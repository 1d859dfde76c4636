#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "menus/HomeScene.h"
#include "menus/LevelScene.h"
#include "menus/ShopHelper.h"
#include "overlays/OTTLayer.h"
#include "overlays/PauseMenu.h"
#include "replay/ScreenLayer.h"
#include "run/SurviveScene.h"
#include "services/ButtonLayout.h"
#include "services/SaveKeys.h"

using engine::Vec2;
using Type = engine::InputEvent::Type;

namespace {

constexpr int kTapFinger = 1;
constexpr int kJumpFinger = 2;
constexpr float kStep = engine::Engine::kStep;

// Where to touch, in screen points, as a player sees the buttons.
constexpr Vec2 kField{480, 450};  // open sky: the first touch starts the run
// Inside the jump button's large touch area, below its picture.
constexpr Vec2 kBelowJumpPicture{0, 70};
// The shop page's buttons once it has slid into view.
constexpr Vec2 kShopShown{ButtonLayout::kShopPage, 0};
constexpr Vec2 kBuyOne = ButtonLayout::kBuyOne - kShopShown;  // "1 MP for 100 coins"
constexpr Vec2 kShopBack = ButtonLayout::kShopBack - kShopShown;
constexpr std::array<Vec2, 3> kStageButtons{
    {ButtonLayout::kVivo, ButtonLayout::kVidevo, ButtonLayout::kVedu}};
constexpr std::array<int, 3> kStageCosts{0, LevelScene::kVidevoCost, LevelScene::kVeduCost};
constexpr int kOneMpPrice = 100;

// Menu taps wait for the screen to settle; run buttons only for the finger to lift.
constexpr int kMenuWait = 30;
constexpr int kRunWait = 2;
constexpr int kPanelSettle = 60;

// How far ahead the hero looks, in seconds of closing in, and the heights it considers.
constexpr float kLookAhead = 1.4f;
constexpr float kLowest = 140;
constexpr float kHighest = 550;
constexpr float kHeightStep = 15;
constexpr float kMargin = 18;

// How far a move from rest gets in `t` seconds, speeding up at `acceleration` to `top`.
constexpr float fromRest(float acceleration, float top, float t) {
  const float flatOut = top / acceleration;
  if (t < flatOut) return acceleration / 2 * t * t;
  return top * top / (2 * acceleration) + top * (t - flatOut);
}

bool onScreen(Vec2 p) {
  return p.x >= 0 && p.x <= 960 && p.y >= 0 && p.y <= 640;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine) : engine_(engine) {}

void AutoPlayer::attach() {
  engine_.addStepListener([this] { act(); });
}

void AutoPlayer::act() {
  if (tapping_) {
    send(Type::TouchUp, kTapFinger, tapAt_);
    tapping_ = false;
  }
  if (wait_ > 0) --wait_;
  engine::Scene* scene = engine_.runningScene();
  if (engine_.inTransition() || !scene) {
    holdJump(false);
    return;
  }
  if (auto* run = ScreenLayer::of<SurviveScene>(scene)) {
    wantedStage_ = std::clamp(run->stageNumber, 1, 3);
    // Where the player's hands put it.
    if (!jumpHeld_) jumpPad_ = run->jumpButton->position() - kBelowJumpPicture;
    if (run->playState == SurviveScene::kOver)
      playOver(*run);
    else
      playRun(*run);
    return;
  }
  holdJump(false);
  overSteps_ = 0;
  if (auto* select = ScreenLayer::of<LevelScene>(scene))
    playStageSelect(*select);
  else if (auto* home = ScreenLayer::of<HomeScene>(scene))
    playHome(*home);
  else if (auto* pause = ScreenLayer::of<PauseMenu>(scene))
    playPause(*pause);
}

// --- touches ----------------------------------------------------------------------------

void AutoPlayer::send(Type type, int finger, Vec2 at) {
  engine::InputEvent event;
  event.type = type;
  event.touchId = finger;
  event.point = at;
  event.inDesign = true;
  engine_.queueEvent(event);
}

void AutoPlayer::tap(Vec2 at, int wait) {
  if (tapping_ || wait_ > 0) return;
  send(Type::TouchDown, kTapFinger, at);
  tapping_ = true;
  tapAt_ = at;
  wait_ = std::max(wait, kRunWait);
}

bool AutoPlayer::tapItem(const engine::MenuItem& item, int wait) {
  if (!item.visible() || !item.isEnabled() || item.runningActionCount() > 0) return false;
  const engine::Size size = item.contentSize();
  const Vec2 middle = item.toWorld({size.width / 2, size.height / 2});
  const Vec2 at{std::clamp(middle.x, 4.0f, 956.0f), std::clamp(middle.y, 4.0f, 636.0f)};
  if (!item.hitTest(at)) return false;
  tap(at, wait);
  return true;
}

void AutoPlayer::holdJump(bool on) {
  if (on == jumpHeld_) return;
  send(on ? Type::TouchDown : Type::TouchUp, kJumpFinger, jumpPad_);
  jumpHeld_ = on;
}

// --- the run ----------------------------------------------------------------------------

void AutoPlayer::playRun(SurviveScene& run) {
  overSteps_ = 0;
  if (run.playState == SurviveScene::kWaiting) {
    holdJump(false);
    tap(kField, kMenuWait);
    return;
  }
  bool cornered = false;
  const float height = chooseHeight(run, cornered);
  steer(run, height);
  const Korvath& hero = *run.hero;
  if (cornered && !hero.staffActive && !hero.transformed && run.skillCharges > 0 &&
      tapItem(*run.skillButton, kRunWait))
    return;
  shoot(run);
}

Vec2 AutoPlayer::velocityOf(const void* thing, Vec2 at) {
  seenNow_[thing] = at;
  const auto last = seen_.find(thing);
  if (last == seen_.end()) return {};
  return {(at.x - last->second.x) / kStep, (at.y - last->second.y) / kStep};
}

float AutoPlayer::chooseHeight(SurviveScene& run, bool& cornered) {
  const Korvath& hero = *run.hero;
  const Vec2 me = hero.position();
  std::vector<Threat> threats;
  seenNow_.clear();
  for (const auto& e : run.enemies)
    if (e->state == Enemy::kActive)
      threats.push_back({e->position(), velocityOf(e.get(), e->position()), e->hitSize,
                         static_cast<float>(std::max(1, e->contactDamage))});
  for (const auto& b : run.bullets)
    if (b->side == Bullet::kEnemySide)
      threats.push_back({b->position(), velocityOf(b.get(), b->position()), b->hitSize,
                         static_cast<float>(std::max(1, b->damage))});
  // The rocket hops up to 60 px over its line as it flies: one tall box over the whole hop.
  // While the warning blinks it already waits ahead, still, at the height it will come in at.
  const engine::Sprite& rocket = *run.rocket;
  const bool flying = rocket.runningActionCount() > 0;
  if (!flying) rocketLine_ = rocket.y();
  const Vec2 hop{rocket.x(), rocketLine_ + SurviveScene::kRocketHop / 2};
  const engine::Size rocketBox{SurviveScene::kRocketBox.width,
                               SurviveScene::kRocketBox.height + SurviveScene::kRocketHop};
  if (rocket.visible() && flying)
    threats.push_back({hop, {velocityOf(&rocket, rocket.position()).x, 0}, rocketBox, 10});
  else if (rocket.x() > me.x + 300)
    threats.push_back({{me.x + 700, hop.y}, {hero.speed, 0}, rocketBox, 1});
  seen_.swap(seenNow_);

  // Where the hero would be at time t on its way to `height`. Every change of direction starts
  // the hero's vertical speed from rest.
  const auto heroAt = [&](float height, float t) {
    const float up = fromRest(Korvath::kRiseAcceleration, Korvath::kMaxRiseSpeed, t);
    const float down = fromRest(Korvath::kFallAcceleration, -Korvath::kMaxFallSpeed, t);
    return me.y + std::clamp(height - me.y, -down, up);
  };
  // When a thing moving at `v` is level with the hero, as [enter, leave] in seconds from now;
  // false when it never is within the look-ahead.
  const auto meeting = [&](Vec2 at, Vec2 v, engine::Size box, float& enter, float& leave) {
    const float reach = (hero.hitSize.width + box.width) / 2 + kMargin;
    const float dx = at.x - me.x;
    const float closing = hero.speed - v.x;  // how fast the gap shrinks
    if (closing <= 1) return std::abs(dx) <= reach && ((enter = 0), (leave = kLookAhead), true);
    enter = std::max(0.0f, (dx - reach) / closing);
    leave = (dx + reach) / closing;
    return leave >= 0 && enter <= kLookAhead;
  };
  // The cost of meeting `t` at height h: heavier and sooner is worse.
  const auto danger = [&](const Threat& t, float h) {
    float enter = 0, leave = 0;
    if (!meeting(t.at, t.velocity, t.box, enter, leave)) return 0.0f;
    const float gap = (hero.hitSize.height + t.box.height) / 2 + kMargin;
    leave = std::min(leave, kLookAhead);
    for (float when : {enter, (enter + leave) / 2, leave}) {
      const float y = std::clamp(t.at.y + t.velocity.y * when, -100.0f, 740.0f);
      if (std::abs(heroAt(h, when) - y) < gap) return t.weight * (2.0f - enter / kLookAhead);
    }
    return 0.0f;
  };
  const auto near = [&](Vec2 at, engine::Size box, float h, float room) {
    float enter = 0, leave = 0;
    return meeting(at, {}, box, enter, leave) && std::abs(heroAt(h, enter) - at.y) < room;
  };

  float best = me.y;
  float bestCost = 1e9f;
  float dangerHere = 0;
  const bool immune = hero.transformed;
  // The staff shrugs off light hits but makes the hero a bigger target for heavy ones.
  const auto harmless = [&](const Threat& t) {
    return immune || (hero.staffActive && t.weight < 2);
  };
  for (float h = kLowest; h <= kHighest; h += kHeightStep) {
    float cost = 0.0008f * std::abs(h - me.y);
    for (const Threat& t : threats)
      if (!harmless(t)) cost += danger(t, h);
    for (const auto& c : run.coins)
      if (near(c->position(), {20, 20}, h, 30)) cost -= 0.15f;
    const bool hurt = run.lives < ShopHelper::shareShopHelper()->getHeroLifeLevel();
    for (const auto& b : run.bloods)
      if (hurt && near(b->position(), SurviveScene::kPickupBox, h, 40)) cost -= 1.5f;
    if (run.transformItem->visible() && !immune &&
        near(run.transformItem->position(), SurviveScene::kPickupBox, h, 40))
      cost -= 2.5f;
    // Lined up with an enemy well ahead, the shots get it before it comes close.
    for (const auto& e : run.enemies) {
      const float dx = e->x() - me.x;
      if (e->kind != Enemy::kBlock && e->state == Enemy::kActive && dx > 250 && dx < 800 &&
          std::abs(h - e->y()) < e->hitSize.height / 3)
        cost -= 0.3f;
    }
    if (std::abs(h - me.y) < kHeightStep) dangerHere = std::max(dangerHere, cost);
    if (cost < bestCost) {
      bestCost = cost;
      best = h;
    }
  }
  // No way round a light hit that is about to land, and nothing heavy near enough to meet
  // the staff's larger reach.
  bool heavyNear = false;
  for (const Threat& t : threats)
    if (t.weight >= 2 && std::abs(t.at.x - me.x) < 320 && std::abs(t.at.y - me.y) < 180)
      heavyNear = true;
  cornered = bestCost > 1.5f && dangerHere > 1.5f && !heavyNear;
  return best;
}

void AutoPlayer::steer(SurviveScene& run, float height) {
  const Korvath& hero = *run.hero;
  // Where the hero will be in a moment at its present vertical speed.
  // A change of direction starts from rest, so the hero can stop almost at once.
  const float ahead = hero.y() + hero.verticalSpeed * 0.05f;
  if (ahead < height - 6)
    holdJump(true);
  else if (ahead > height + 6)
    holdJump(false);
}

void AutoPlayer::shoot(SurviveScene& run) {
  const Korvath& hero = *run.hero;
  if (hero.transformed || run.shotTimer < SurviveScene::kShotInterval - 2 * kStep) return;
  for (const auto& e : run.enemies) {
    const float dx = e->x() - hero.x();
    if (e->kind == Enemy::kBlock || e->state != Enemy::kActive || dx < 0 || dx > 850) continue;
    if (std::abs(e->y() - hero.y()) > e->hitSize.height / 2 + 20) continue;
    tapItem(*run.attackButton, kRunWait);
    return;
  }
}

void AutoPlayer::playOver(SurviveScene& run) {
  holdJump(false);
  if (run.bonusLayer && playBonus(*run.bonusLayer)) return;
  if (run.hero->visible()) return;  // "GAME OVER" is still showing
  // The panel grows in over half a second; its buttons are real once it stands still.
  if (++overSteps_ < kPanelSettle) return;
  tap(ButtonLayout::kTryAgain, kMenuWait);
}

bool AutoPlayer::playBonus(OTTLayer& bonus) {
  if (bonus.bonusPanel->position() != Vec2{0, 0}) return false;
  if (bonus.choosing) {
    const std::array<engine::MenuItem*, 3> cards{bonus.choiceItem1.get(), bonus.choiceItem2.get(),
                                                 bonus.choiceItem3.get()};
    for (engine::MenuItem* card : cards)
      if (card->runningActionCount() > 0) return true;
    if (!tapping_ && wait_ == 0) {
      choice_ = choice_ % 3 + 1;
      tapItem(*cards[static_cast<size_t>(choice_ - 1)], kMenuWait);
    }
    return true;
  }
  if (onScreen(bonus.closeButton->position())) tapItem(*bonus.closeButton, kMenuWait);
  return true;
}

// --- the menus --------------------------------------------------------------------------

void AutoPlayer::playStageSelect(LevelScene& select) {
  if (select.busy) return;
  const int mp = SaveKeys::read(SaveKeys::kCurrentMana);
  const size_t stage = static_cast<size_t>(wantedStage_ - 1);
  const bool onShop = select.menu->x() < -480;
  if (select.menu->runningActionCount() > 0) return;
  if (mp >= kStageCosts[stage]) {
    if (onShop)
      tap(kShopBack, kMenuWait);
    else
      tap(kStageButtons[stage], kMenuWait);
    return;
  }
  // Not enough MP: buy one point at a time while the coins last, else wait for the refill.
  const bool canBuy = ShopHelper::shareShopHelper()->getHeroCoins() >= kOneMpPrice;
  if (onShop)
    tap(canBuy ? kBuyOne : kShopBack, kMenuWait);
  else if (canBuy)
    tap(ButtonLayout::kMore, kMenuWait);
}

void AutoPlayer::playHome(HomeScene& home) {
  if (home.bonusLayer && playBonus(*home.bonusLayer)) return;
  tap(ButtonLayout::kPlay, kMenuWait);
}

void AutoPlayer::playPause(PauseMenu& pause) {
  // Resume is the first of the pause menu's buttons.
  if (!pause.menu->children().empty())
    if (auto* resume = dynamic_cast<engine::MenuItem*>(pause.menu->children().front().get()))
      tapItem(*resume, kMenuWait);
}
