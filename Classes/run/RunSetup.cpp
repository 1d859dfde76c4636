/*
 * Fills a fresh run scene with its nodes and starting values. build() works in order of need: the
 * play layer exists before the hero and the marker line are added to it, and the hero before the
 * per-frame step is scheduled. The stage hooks preLoad, initBackground, initHero and initData are
 * called on the scene, and initHero comes back here through addHero. What shows only later in a
 * run, such as the flash, the banner, the pickup and the rocket, is created now but kept
 * transparent or hidden.
 */
#include "run/RunSetup.h"

#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/ParticleEmitter.h"
#include "engine/core/Random.h"
#include "engine/core/SpriteDocumentCache.h"
#include "run/RunHud.h"
#include "run/RunLook.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"
#include "services/GameOptions.h"
#include "services/GameSound.h"
#include "services/SaveKeys.h"

using engine::Act;
using engine::BitmapLabel;
using engine::Sprite;

namespace {

constexpr int kListRoom = 20;
constexpr float kRunSpeed = 300;

engine::SpriteDocumentCache& documents() {
  return engine::Engine::get().documents();
}

}  // namespace

void RunSetup::build() {
  // The whole run lives at the player's speed; its menus keep their own (ResultPanel).
  scene_.setTimeScale(GameOptions::runTimeScale());
  scene_.holdToFire = GameOptions::holdToFire();
  scene_.preLoad();
  scene_.setTouchEnabled(true);
  scene_.setTouchPriority(0);
  scene_.setSwallowsTouches(true);
  scene_.setBackKeyEnabled(true);
  // Room for 20 entries spares early reallocations; it is no limit, and the lists can grow past
  // it.
  scene_.enemies.reserve(kListRoom);
  scene_.bullets.reserve(kListRoom);
  scene_.bloods.reserve(kListRoom);
  scene_.coins.reserve(kListRoom);
  scene_.bestScore = SaveKeys::read(SaveKeys::kBestScore);
  scene_.lastScore = static_cast<int>(SaveKeys::read(SaveKeys::kLastScore));
  scene_.playState = SurviveScene::kWaiting;
  scene_.stageNumber = 1;
  scene_.playLayer = engine::Layer::create();
  scene_.playLayer->setPosition(0, 0);
  scene_.addChild(scene_.playLayer, RunLook::kPlayLayerZ);
  scene_.initBackground();
  scene_.initHero();
  scene_.initData();
  addMarkerLine();
  RunHud hud(scene_);
  hud.addButtons();
  addWaveLabel();
  hud.addStatusLine();
  hud.addSpeedMark();
  scene_.scheduleUpdate();
  addFlashes();
  addItems();
  GameSound::sharedGameSound()->playMusicBackground(assets::kPlayMp3);
}

void RunSetup::addHero() {
  scene_.hero = Korvath::create();
  scene_.hero->setPosition(SurviveScene::kHeroScreenX, SurviveScene::kGroundY);
  scene_.playLayer->addChild(scene_.hero, RunLook::kHeroZ);
  // The run's speed is kept apart from the hero's: setKill raises it by 1 until it reaches 500,
  // and copies it to the hero only while he isn't transformed. From 300 that takes 200 calls.
  scene_.runSpeed = kRunSpeed;
  scene_.hero->speed = scene_.runSpeed;
}

void RunSetup::addMarkerLine() {
  scene_.markerLine = Sprite::create(assets::kVachPng);
  // Waits at -1000 until moveMarkerAhead puts it 1000 px ahead of the hero. The label is its child
  // and moves with it.
  scene_.markerLine->setPosition(-1000, 360);
  scene_.playLayer->addChild(scene_.markerLine, RunLook::kMarkerZ);
  scene_.markerLabel = BitmapLabel::create("BEST SCORE", assets::kHobo32Fnt);
  scene_.markerLabel->setRotation(-90);
  scene_.markerLabel->setPosition(0, 260);
  scene_.markerLine->addChild(scene_.markerLabel);
}

void RunSetup::addWaveLabel() {
  scene_.waveLabel = BitmapLabel::create("Tap to Start !!!", assets::kHobo32Fnt);
  scene_.waveLabel->setPosition(480, 360);
  scene_.waveLabel->setColor(RunLook::kRed);
  scene_.waveLabel->setScale(1.2f);
  scene_.addChild(scene_.waveLabel, RunLook::kWaveLabelZ);
  // showWave stops this blink if the run starts before it is over.
  scene_.waveLabel->runAction(Act::blink(3, 3));
}

void RunSetup::addFlashes() {
  auto& random = engine::Engine::get().random();
  scene_.damageFlash = Sprite::create(assets::kBrockenPng);
  scene_.damageFlash->setPosition(480, 320);
  scene_.damageFlash->setFillsBands(true);
  scene_.damageFlash->setOpacity(0);
  // These two draws come from the random source that forStage seeds, so adding or moving a draw
  // here changes what the rest of a seeded run brings.
  scene_.damageFlash->setFlipX(random.uniform(2) == 1);
  scene_.damageFlash->setFlipY(random.uniform(2) == 1);
  scene_.addChild(scene_.damageFlash, RunLook::kFlashZ);
  scene_.bestBanner = Sprite::create(assets::kHighscorePng);
  scene_.bestBanner->setPosition(480, 400);
  scene_.bestBanner->setOpacity(0);
  scene_.addChild(scene_.bestBanner, RunLook::kFlashZ);
  scene_.bestShown = false;
}

void RunSetup::addItems() {
  scene_.transformItem = documents().createSprite(assets::kEnemiesPshs, assets::sheet::kItems,
                                                  assets::sprite::kXayda1);
  documents().playAnimation(scene_.transformItem.get(), assets::kEnemiesPshs,
                            assets::anim::kItemXayda);
  // Invisible means not on the field: updateItem ignores the pickup until genItem shows it.
  scene_.transformItem->setVisible(false);
  scene_.playLayer->addChild(scene_.transformItem, RunLook::kShotZ);

  scene_.rocket = documents().createSprite(assets::kEnemiesPshs, assets::sheet::kItems,
                                           assets::sprite::kSkill11);
  documents().playAnimation(scene_.rocket.get(), assets::kEnemiesPshs, assets::anim::kSkill1);
  scene_.rocket->setScale(0.8f);
  // updateRocket tests visibility first, so the rocket can't hit before addRocket shows it.
  scene_.rocket->setVisible(false);
  scene_.playLayer->addChild(scene_.rocket, RunLook::kShotZ);
  auto exhaust = engine::ParticleEmitter::create(assets::kRocketDuoiPlist);
  exhaust->setPosition(100, 80);
  exhaust->setParticlesInWorld(true);
  scene_.rocket->addChild(exhaust, -1);
}
