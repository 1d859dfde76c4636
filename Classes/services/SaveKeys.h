#pragma once
// Every key the game keeps in the settings store, with its value type and the default every
// reader passes. No other file spells a key: readers and writers go through read()/write().
// A saved number also has its valid range: a stored value outside it (a hand-edited or damaged
// store) reads as the nearest value inside, and that repaired value replaces it in the store,
// so the next flush writes it back.

#include <cstdint>
#include <limits>
#include <string>

template <class T>
struct SavedKey {
  const char* name;
  T fallback;
};

template <class T>
struct SavedNumber {
  const char* name;
  T fallback;
  T lowest;
  T highest;
};

struct SaveKeys {
  // First-run initialisation of the home screen has been done.
  static constexpr SavedKey<bool> kFirstTimePlayGame{"userDefautFirstTimePlayGame", false};
  static constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  static constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
  // The largest float below 2^31, so that a score read back converts to an int.
  static constexpr float kMostScore = 2147483520.0f;

  // Current MP, 0 .. maximum MP (the reader names the maximum: it depends on the MP level).
  static constexpr SavedNumber<int32_t> kCurrentMana{"userDefautCurrentMana", 0, 0, kMost};
  // MP refill reference time: seconds since 1970 as decimal text ("" = none; see ReferenceTime).
  static constexpr SavedKey<const char*> kLastTime{"userDefautLastTime", ""};
  // The coin balance (written only through ShopHelper).
  static constexpr SavedNumber<int32_t> kCoins{"KorvathCoins", 0, 0, kMost};
  // Upgrade levels; absent and 0 read as level 1 (ShopHelper). ShopHelper's tables give every
  // stored level a meaning, so none is out of range.
  static constexpr SavedNumber<int32_t> kMPLevel{"kTavoMPCurrenLV", 0, kLeast, kMost};
  static constexpr SavedNumber<int32_t> kLifeLevel{"kTavoLifeCurrenLV", 0, kLeast, kMost};
  // Sound switches (GameSound).
  static constexpr SavedKey<bool> kSoundMusic{"keyGameSoundMusic", false};
  static constexpr SavedKey<bool> kSoundEffect{"keyGameSoundEffect", false};
  // The picture keeps the game's proportions instead of filling the screen (ScreenShape).
  static constexpr SavedKey<bool> kKeepProportions{"keyGameKeepProportions", false};
  // The options screen's choices (GameOptions, KeyChoice); absent, each plays as the game
  // always has. The run's speed, in percent of full speed: 60 to 100 in steps of 10.
  static constexpr SavedNumber<int32_t> kGameSpeed{"keyGameSpeed", 100, 60, 100};
  static constexpr SavedKey<bool> kSwapHands{"keyGameSwapHands", false};
  static constexpr SavedKey<bool> kHoldToFire{"keyGameHoldToFire", false};
  // Absent, it follows the platform's wish for less motion (the browser's setting).
  static constexpr SavedKey<bool> kFewerFlashes{"keyGameFewerFlashes", false};
  static constexpr SavedKey<bool> kVibration{"keyGameVibration", true};
  // The keyboard key of each of the run's actions, by the engine's name of it ("" = the
  // engine's default key).
  static constexpr SavedKey<const char*> kKeyJump{"keyGameKeyJump", ""};
  static constexpr SavedKey<const char*> kKeyAttack{"keyGameKeyAttack", ""};
  static constexpr SavedKey<const char*> kKeyStaff{"keyGameKeyStaff", ""};
  static constexpr SavedKey<const char*> kKeyPause{"keyGameKeyPause", ""};
  // Home-screen builds since installation (Global).
  static constexpr SavedNumber<int32_t> kPlayTotal{"keyGamePlayTotal", 0, 0, kMost};
  // Best and previous run score over all stages.
  static constexpr SavedNumber<float> kBestScore{"best-score", 0.0f, 0.0f, kMostScore};
  static constexpr SavedNumber<float> kLastScore{"last-score", 0.0f, 0.0f, kMostScore};
  // Bosses killed over all runs.
  static constexpr SavedNumber<int32_t> kKillBoss{"killboss", 0, 0, kMost};
  // The player on the score boards (PlayerIdentity): an id made at the first start, never
  // shown, and the name the boards show ("" until the player gives one).
  static constexpr SavedKey<const char*> kScorePlayer{"scorePlayer", ""};
  static constexpr SavedKey<const char*> kScoreName{"scoreName", ""};
  // The result panel has asked for the name once.
  static constexpr SavedKey<bool> kScoreNameAsked{"scoreNameAsked", false};

  // Reads from the running engine's store, the key's default when absent; a number is brought
  // into its range (and at most `highest` where given).
  static bool read(const SavedKey<bool>& key);
  // The same with a default known only at run time.
  static bool read(const SavedKey<bool>& key, bool fallback);
  static int32_t read(const SavedNumber<int32_t>& key);
  static int32_t read(const SavedNumber<int32_t>& key, int32_t highest);
  static float read(const SavedNumber<float>& key);
  static std::string read(const SavedKey<const char*>& key);
  // Writes into the store's memory; flush() makes it durable.
  static void write(const SavedKey<bool>& key, bool value);
  static void write(const SavedNumber<int32_t>& key, int32_t value);
  static void write(const SavedNumber<float>& key, float value);
  static void write(const SavedKey<const char*>& key, const std::string& value);
  static void flush();
  // Flushes only when something waits to be written (a value repaired as it was read).
  static void flushUnsaved();
  // Reads the number for its repair alone: out of range, the repaired value is written.
  static void repair(const SavedNumber<int32_t>& key) { read(key); }

  // A saved counter plus `more` (0 or more), stopping at the top instead of wrapping round.
  static int32_t countUp(int32_t count, int32_t more);
};
