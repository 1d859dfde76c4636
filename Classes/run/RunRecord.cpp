#include "run/RunRecord.h"

#include "menus/ShopHelper.h"
#include "run/SurviveScene.h"
#include "services/SaveKeys.h"

void RunRecord::keepBest() {
  if (scene_.lastScore <= 0) scene_.lastScore = scene_.runScore;
  if (scene_.bestScore < static_cast<float>(scene_.runScore)) {
    scene_.bestScore = static_cast<float>(scene_.runScore);
    SaveKeys::write(SaveKeys::kBestScore, scene_.bestScore);
  }
}

void RunRecord::save() {
  scene_.lastScore = scene_.runScore;
  SaveKeys::write(SaveKeys::kLastScore, static_cast<float>(scene_.lastScore));
  if (scene_.bossKills > 0) SaveKeys::write(SaveKeys::kKillBoss, scene_.bossKills);
  // The coin write's flush takes every write of the panel to the disk at once: an app killed
  // while the panel is up keeps the whole result. A refused balance still saves the rest.
  if (!ShopHelper::shareShopHelper()->setHeroCoins(scene_.coinCount)) SaveKeys::flush();
  scene_.submitScore();
}
