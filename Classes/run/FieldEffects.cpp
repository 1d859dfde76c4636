/*
 * Each method builds a node, places it at a point in the play layer and leaves it to that layer.
 * Nothing is kept here but the scene reference, so a temporary FieldEffects is enough for one
 * call.
 */
#include "run/FieldEffects.h"

#include "actors/Effect.h"
#include "engine/core/Act.h"
#include "engine/core/BitmapLabel.h"
#include "engine/core/ParticleEmitter.h"
#include "run/RunLook.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"

using engine::Act;

void FieldEffects::explodeAt(engine::Vec2 point) {
  auto bang = Effect::create();
  bang->setUpWith(assets::sprite::kEffect21, assets::sheet::kItems, assets::kEnemiesPshs);
  bang->setPosition(point);
  bang->goWithAnimationName(assets::anim::kExp1);
  // Shot height, one below the hero and the labels.
  scene_.playLayer->addChild(bang, RunLook::kShotZ);
}

void FieldEffects::popUp(const std::string& text, const char* font, engine::Vec2 at, float seconds,
                         engine::Color3B color, float scale) {
  auto label = engine::BitmapLabel::create(text, font);
  label->setScale(scale);
  label->setColor(color);
  label->setPosition(at);
  scene_.playLayer->addChild(label, RunLook::kHeroZ);
  // The move is relative: a label at y 200 ends at 250. Removal must come last in the sequence, or
  // the rise would be cut off.
  label->runAction(Act::sequence({Act::moveBy(seconds, {0, 50}), Act::removeSelf()}));
}

void FieldEffects::addCoinEffect(engine::Vec2 point) {
  auto sparkle = engine::ParticleEmitter::create(assets::kEffectCoinPlist);
  sparkle->setRemoveWhenFinished(true);
  sparkle->setPosition(point);
  scene_.playLayer->addChild(sparkle, RunLook::kHeroZ);
}
