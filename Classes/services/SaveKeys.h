#pragma once
// Every key the game keeps in the settings store, with its value type and the default every
// reader passes. No other file spells a key: readers and writers go through read()/write().

#include <cstdint>
#include <string>

template <class T>
struct SavedKey {
  const char* name;
  T fallback;
};

struct SaveKeys {
  // First-run initialisation of the home screen has been done.
  static constexpr SavedKey<bool> kFirstTimePlayGame{"userDefautFirstTimePlayGame", false};
  // Current MP, 0 .. maximum MP.
  static constexpr SavedKey<int32_t> kCurrentMana{"userDefautCurrentMana", 0};
  // MP refill reference time: seconds since 1970 as decimal text ("" = none; see ReferenceTime).
  static constexpr SavedKey<const char*> kLastTime{"userDefautLastTime", ""};
  // The coin balance (written only through ShopHelper).
  static constexpr SavedKey<int32_t> kCoins{"KorvathCoins", 0};
  // Upgrade levels; absent and 0 read as level 1 (ShopHelper).
  static constexpr SavedKey<int32_t> kMPLevel{"kTavoMPCurrenLV", 0};
  static constexpr SavedKey<int32_t> kLifeLevel{"kTavoLifeCurrenLV", 0};
  // Sound switches (GameSound).
  static constexpr SavedKey<bool> kSoundMusic{"keyGameSoundMusic", false};
  static constexpr SavedKey<bool> kSoundEffect{"keyGameSoundEffect", false};
  // Home-screen builds since installation (Global).
  static constexpr SavedKey<int32_t> kPlayTotal{"keyGamePlayTotal", 0};
  // Best and previous run score over all stages.
  static constexpr SavedKey<float> kBestScore{"best-score", 0.0f};
  static constexpr SavedKey<float> kLastScore{"last-score", 0.0f};
  // Bosses killed over all runs.
  static constexpr SavedKey<int32_t> kKillBoss{"killboss", 0};

  // Reads from the running engine's store, the key's default when absent.
  static bool read(const SavedKey<bool>& key);
  static int32_t read(const SavedKey<int32_t>& key);
  static float read(const SavedKey<float>& key);
  static std::string read(const SavedKey<const char*>& key);
  // Writes into the store's memory; flush() makes it durable.
  static void write(const SavedKey<bool>& key, bool value);
  static void write(const SavedKey<int32_t>& key, int32_t value);
  static void write(const SavedKey<float>& key, float value);
  static void write(const SavedKey<const char*>& key, const std::string& value);
  static void flush();
};
