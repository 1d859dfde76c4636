#pragma once
// What the keyboard's keys mean to the game. The platform names each key it reports (in lower
// case, words joined by '_': "j", "space", "left_shift", "keypad_enter"); the engine turns the
// name into the game key it means before anything sees the event, so that menus, the focus
// ring and recordings only ever meet the game's own keys, whichever key the player chose.
//
// Four game keys sit on a key of the player's choice: Space (jump), J (attack), K (the staff)
// and P (pause) at first. The rest keep their keys: Enter (attack, and pressing the ringed
// item), Escape (Back), F11 (the window's fullscreen) and the arrows (the focus ring); a
// chosen key that is one of them (Enter) stops meaning its old key.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Backend.h"

namespace engine {

class KeyBindings {
 public:
  static constexpr std::array<Key, 4> kChoosable{Key::Space, Key::J, Key::K, Key::P};
  static constexpr size_t kLongestName = KeyName::kCapacity;

  KeyBindings();

  // The game key the keyboard's key `name` means now; Unknown for one that means nothing.
  Key keyFor(std::string_view name) const;
  // The keyboard key a choosable game key sits on.
  const std::string& nameOf(Key key) const;
  static const std::string& defaultName(Key key);
  // Puts `key` on the keyboard's key `name`; a game key that sat there takes `key`'s old one,
  // so no two share a key. False, and nothing changes, when `key` is not choosable or `name`
  // cannot be chosen.
  bool bind(Key key, const std::string& name);
  void reset();
  // A name a platform could report: 1 to kLongestName printable characters, no capitals and no
  // blanks.
  static bool validName(std::string_view name);
  // Whether the player may put a game key there: not Escape, F11 or an arrow, which keep
  // their jobs in every screen.
  static bool choosable(std::string_view name);
  // The name as the player reads it: "LEFT SHIFT".
  static std::string shown(std::string_view name);

  // The next key that goes down is the player's choice: it reaches no screen but `chosen`, with
  // its name ("escape" for Escape or the Back key, for the caller to cancel on). F11 still
  // toggles the window's fullscreen meanwhile.
  using Chosen = std::function<void(const std::string& name)>;
  void awaitKey(Chosen chosen);
  void stopAwaiting() { chosen_ = nullptr; }
  bool awaiting() const { return static_cast<bool>(chosen_); }

  // An event as the game hears it, at the moment it is dispatched: a keyboard key gets the game
  // key its name means now, and while a key is awaited the next keyboard key going down (or the
  // Back key) becomes a KeyChosen event instead.
  void translate(InputEvent& event) const;
  // A KeyChosen event: handed to whoever awaits a key (once).
  void choose(const std::string& name);

 private:
  static size_t slot(Key key);
  std::array<std::string, kChoosable.size()> names_;
  Chosen chosen_;
};

}  // namespace engine
