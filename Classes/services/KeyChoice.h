#pragma once
// The player's own keyboard keys for the run's four actions: saved with the settings, and put
// into the engine's key bindings at launch and at every change.

#include <array>
#include <string>

#include "engine/core/MenuItem.h"
#include "services/SaveKeys.h"

class KeyChoice {
 public:
  struct Action {
    engine::Key key;  // the game key the action's button is bound to
    const char* title;
    SavedKey<const char*> saved;
  };
  static constexpr std::array<Action, 4> kActions{{
      {engine::Key::Space, "JUMP", SaveKeys::kKeyJump},
      {engine::Key::J, "ATTACK", SaveKeys::kKeyAttack},
      {engine::Key::K, "STAFF", SaveKeys::kKeyStaff},
      {engine::Key::P, "PAUSE", SaveKeys::kKeyPause},
  }};

  // The saved keys onto the engine's bindings. When one cannot be used (not a key's name, a
  // key that keeps its own job, two actions on one key) all four go back to their defaults,
  // and that is saved.
  static void apply();
  // Puts the action's key on the keyboard's key `name` (the action that had it takes the old
  // one) and saves the four; false when that key cannot be chosen.
  static bool choose(engine::Key key, const std::string& name);
  // Every action back on its default key, saved.
  static void reset();
  // The keyboard key an action sits on now, as the player reads it ("SPACE").
  static std::string shownKey(engine::Key key);

 private:
  static void save();
};
