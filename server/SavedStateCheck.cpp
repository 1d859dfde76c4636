/*
 * Checks a saved state key by key and names the first one whose type or range is wrong. Small
 * helpers test one key each, and an absent key passes them all, since a state need not hold every
 * value. The two upgrade levels are checked before the rest because the MP limit is looked up from
 * one of them.
 */
#include "server/SavedStateCheck.h"

#include <array>
#include <cstdint>

#include "services/SaveKeys.h"

namespace scores {

namespace {

// The upgrade ledger's levels: absent or 0 reads as level 1; the maximum MP of each level.
constexpr int kTopMPLevel = 5;
constexpr int kTopLifeLevel = 3;
// Indexed by level minus one: level 1 allows 15 MP, level 3 allows 40 and level 5 allows 100.
constexpr std::array<int64_t, kTopMPLevel> kMaxMPByLevel{15, 25, 40, 60, 100};

// A fraction fails even when its value is whole: 5 passes, 5.0 does not.
bool wholeIn(const nlohmann::json& value, int64_t lowest, int64_t highest) {
  if (!value.is_number_integer()) return false;
  const int64_t v = value.get<int64_t>();
  return v >= lowest && v <= highest;
}

bool whole(const nlohmann::json& store, const SavedNumber<int32_t>& key, int64_t lowest,
           int64_t highest) {
  return !store.contains(key.name) || wholeIn(store[key.name], lowest, highest);
}

// Takes the lower bound from the key itself, for callers that only work out the upper one.
bool whole(const nlohmann::json& store, const SavedNumber<int32_t>& key, int64_t highest) {
  return whole(store, key, key.lowest, highest);
}

bool decimal(const nlohmann::json& store, const SavedNumber<float>& key) {
  if (!store.contains(key.name)) return true;
  const nlohmann::json& value = store[key.name];
  return value.is_number() && value.get<double>() >= key.lowest &&
         value.get<double>() <= key.highest;
}

bool flag(const nlohmann::json& store, const SavedKey<bool>& key) {
  return !store.contains(key.name) || store[key.name].is_boolean();
}

// Call only after whole() has passed the key: get() throws on a value that is no number, and the
// result is used as an array index.
int64_t level(const nlohmann::json& store, const SavedNumber<int32_t>& key) {
  const int64_t stored = store.contains(key.name) ? store[key.name].get<int64_t>() : 0;
  return stored == 0 ? 1 : stored;
}

}  // namespace

std::optional<std::string> SavedStateCheck::unreachableKey(const nlohmann::json& store) {
  // There is no key to blame when the state is not an object, so a phrase stands in its place.
  if (!store.is_object()) return std::string("the saved state");
  // Levels first: the MP range depends on the MP level.
  if (!whole(store, SaveKeys::kMPLevel, 0, kTopMPLevel)) return SaveKeys::kMPLevel.name;
  if (!whole(store, SaveKeys::kLifeLevel, 0, kTopLifeLevel)) return SaveKeys::kLifeLevel.name;
  // The level is 1 to 5 here, so the index stays within 0 to 4. A state without a level gets index
  // 0, and 16 MP would then be refused.
  const int64_t maxMP = kMaxMPByLevel[level(store, SaveKeys::kMPLevel) - 1];
  if (!whole(store, SaveKeys::kCurrentMana, maxMP)) return SaveKeys::kCurrentMana.name;
  for (const SavedNumber<int32_t>* key :
       {&SaveKeys::kCoins, &SaveKeys::kPlayTotal, &SaveKeys::kKillBoss})
    if (!whole(store, *key, key->highest)) return key->name;
  for (const SavedNumber<float>* key : {&SaveKeys::kBestScore, &SaveKeys::kLastScore})
    if (!decimal(store, *key)) return key->name;
  for (const SavedKey<bool>* key :
       {&SaveKeys::kFirstTimePlayGame, &SaveKeys::kSoundMusic, &SaveKeys::kSoundEffect})
    if (!flag(store, *key)) return key->name;
  // Only the type is checked; the text itself is not read.
  if (store.contains(SaveKeys::kLastTime.name) && !store[SaveKeys::kLastTime.name].is_string())
    return SaveKeys::kLastTime.name;
  return std::nullopt;
}

}  // namespace scores
