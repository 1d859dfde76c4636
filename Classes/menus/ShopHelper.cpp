#include "menus/ShopHelper.h"

#include <algorithm>
#include <array>
#include <span>

#include "services/ProcessSingleton.h"
#include "services/SaveKeys.h"

namespace {

// Game value of each level, level 1 first.
constexpr std::array<int, 5> kMaxMPByLevel{15, 25, 40, 60, 100};
constexpr std::array<int, 3> kLivesByLevel{3, 4, 5};

// Absent or 0 is level 1 and above the top is the top; a negative level has no entry of its
// own and gives the level-1 value too.
int valueForLevel(int level, std::span<const int> table) {
  return table[std::clamp(level, 1, static_cast<int>(table.size())) - 1];
}

}  // namespace

ShopHelper* ShopHelper::shareShopHelper() {
  return ProcessSingleton<ShopHelper>::get();
}

int ShopHelper::getHeroCoins() const {
  return SaveKeys::read(SaveKeys::kCoins);
}

bool ShopHelper::setHeroCoins(int coins) {
  if (!storeHeroCoins(coins)) return false;
  SaveKeys::flush();
  return true;
}

bool ShopHelper::storeHeroCoins(int coins) {
  if (coins < 0) return false;
  SaveKeys::write(SaveKeys::kCoins, coins);
  return true;
}

int ShopHelper::getHeroMPLevel() const {
  return valueForLevel(SaveKeys::read(SaveKeys::kMPLevel), kMaxMPByLevel);
}

int ShopHelper::getHeroLifeLevel() const {
  return valueForLevel(SaveKeys::read(SaveKeys::kLifeLevel), kLivesByLevel);
}
