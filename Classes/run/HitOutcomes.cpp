/*
 * Applies the results of hits to the run scene, which holds all the state. heroOnDamage drops hits
 * that do not count, gives the feedback and passes the new life count to the scene; setLife stores
 * it and ends the run below one. enemyDie and free handle a kill and the return from the
 * transformation.
 */
#include "run/HitOutcomes.h"

#include <string>

#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "run/FieldEffects.h"
#include "run/RunHud.h"
#include "run/RunLook.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"
#include "services/GameOptions.h"
#include "services/GameSound.h"
#include "services/GentleFlashes.h"
#include "services/HostActivity.h"
#include "services/SaveKeys.h"

using engine::Act;

namespace {

// A lost life shakes the game pad, and the phone while sound effects are on (unless the player
// turned vibration off).
constexpr float kLostLifeRumble = 0.7f;
constexpr float kLostLifeRumbleSeconds = 0.35f;
constexpr int kLostLifeBuzzMs = 200;

}  // namespace

void HitOutcomes::heroOnDamage(float damage) {
  Korvath& hero = *scene_.hero;
  // RunEnding sets the state to kOver, so hits that land after the end stop here.
  if (scene_.playState != SurviveScene::kRunning || hero.transformed) return;
  // The staff shrugs off the light hits.
  if (hero.staffActive && damage < 2) return;
  hero.runAction(GentleFlashes::blink(1, 3));
  if (GameOptions::vibration()) {
    engine::Engine::get().backend().rumble(kLostLifeRumble, kLostLifeRumbleSeconds);
    if (GameSound::sharedGameSound()->effectEnabled()) HostActivity::vibrate(kLostLifeBuzzMs);
  }
  scene_.damageFlash->runAction(GentleFlashes::hurtFlash());
  // The cast drops the fraction, so a part of a life costs a whole one: 3 lives less 0.5 is 2.5,
  // stored as 2.
  scene_.setLife(static_cast<int>(static_cast<float>(scene_.lives) - damage));
}

void HitOutcomes::setLife(int value) {
  scene_.lives = value;
  if (scene_.lives < 1) {
    // Set to zero first, since damage can take the count below it: 1 life less 2 is -1, and the
    // label must show 0.
    scene_.lives = 0;
    scene_.gameOver();
    scene_.hero->die();
  }
  engine::BitmapLabel& label = *scene_.livesLabel;
  // Stops a pulse still running, so that two hits in a row do not leave two sequences scaling the
  // same label.
  label.stopAllActions();
  RunHud::showNumber(label, scene_.lives);
  label.runAction(Act::sequence({Act::scaleTo(0.2f, 1.2f), Act::scaleTo(0.2f, 1)}));
}

void HitOutcomes::enemyDie(Enemy& enemy) {
  const char* font = assets::kHobo32Fnt;
  // A boss also raises the level by one; both kinds of enemy then go on to the score and the
  // label.
  if (enemy.kind == Enemy::kBoss) {
    scene_.bossKills = SaveKeys::countUp(scene_.bossKills, 1);
    scene_.bossPresent = false;
    scene_.setLevel(scene_.level + 1);
    font = assets::kFontComboFnt;
  }
  scene_.updateScore(enemy.score);
  FieldEffects(scene_).popUp("+" + std::to_string(enemy.score), font, enemy.position(), 0.8f,
                             RunLook::kYellow, 1);
}

void HitOutcomes::free() {
  scene_.hero->speed = scene_.runSpeed;
  scene_.hero->free();
  RunHud::showButton(*scene_.attackButton, true);
  // The staff button comes back even without charges, but disabled.
  RunHud::showButton(*scene_.skillButton, scene_.skillCharges > 0);
}
