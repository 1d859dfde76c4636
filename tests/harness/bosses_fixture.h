#pragma once
// A waiting Vivo-stage run (the hero stands still) with a boss put 1000 px ahead of the hero,
// where the spawner puts it, outside the scene's enemy list so that only the boss acts.

#include <vector>

#include "actors/Vivo.h"
#include "actors/VivoBullet.h"
#include "enemies_fixture.h"
#include "engine/core/SpriteDocumentCache.h"
#include "services/AssetCatalog.h"

class BossFixture : public EnemyFixture {
 protected:
  static constexpr float kSpawnAhead = 1000;

  Vivo* spawnBoss(float y = 400) { return addBoss(Vivo::create(), y); }
  Vivo* addBoss(const engine::RefPtr<Vivo>& boss, float y = 400) {
    EXPECT_NE(boss, nullptr);
    if (!boss) return nullptr;
    boss->setPosition(hero().x() + kSpawnAhead, y);
    run->playLayer->addChild(boss);
    return boss.get();
  }
  // The boss shots handed to the run scene so far.
  std::vector<VivoBullet*> shots() {
    std::vector<VivoBullet*> found;
    for (const auto& b : run->bullets)
      if (auto* shot = dynamic_cast<VivoBullet*>(b.get())) found.push_back(shot);
    return found;
  }
  static bool plays(const Vivo& boss, const char* animation) {
    return boss.body->animation() ==
           engine::Engine::get().documents().animation(assets::kBossPshs, animation).get();
  }
};
