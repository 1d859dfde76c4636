/*
 * Shows one animation and detaches itself when its time is up. setUpWith() must come before
 * goWithAnimationName(), which uses the body and document name stored there.
 */
#include "actors/Effect.h"

#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/SpriteDocumentCache.h"

engine::RefPtr<Effect> Effect::create() {
  return engine::makeRef<Effect>();
}

bool Effect::setUpWith(const std::string& name, const std::string& sheet,
                       const std::string& document) {
  body = engine::Engine::get().documents().createSprite(document, sheet, name);
  this->document = document;
  addChild(body);
  body->setPosition(0, 0);
  return true;
}

void Effect::goWithAnimationName(const std::string& name) {
  auto& documents = engine::Engine::get().documents();
  const float seconds = documents.duration(document, name);
  // The removal is timed by the animation's length and runs as the effect's own action, so
  // stopping the effect's actions would cancel it.
  runAction(engine::Act::sequence(
      {engine::Act::delay(seconds), engine::Act::callback([this] { remove(); })}));
  documents.playAnimation(body.get(), document, name);
}

void Effect::remove() {
  removeFromParent();
}
