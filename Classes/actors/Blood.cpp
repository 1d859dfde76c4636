/*
 * Sets up a pickup on the Enemy base; `document` must be set before makeBody(), which looks the
 * sprite up in it.
 */
#include "actors/Blood.h"

#include "services/AssetCatalog.h"

engine::RefPtr<Blood> Blood::create() {
  return engine::makeRef<Blood>();
}

bool Blood::init() {
  if (!Enemy::init()) return false;
  document = assets::kEnemiesPshs;
  makeBody(assets::sheet::kItems, assets::sprite::kFood1, assets::anim::kItemFood);
  kind = kHealth;
  side = kEnemySide;
  state = kActive;
  hitSize = {60, 60};
  return true;
}
