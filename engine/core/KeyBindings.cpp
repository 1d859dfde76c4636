/*
 * Keeps one keyboard name per choosable game key, in arrays that share kChoosable's order, and
 * searches them in both directions. An event passes through translate(), which gives a named key
 * its current meaning or, while a key is awaited, turns the press into a KeyChosen event. choose()
 * then ends the wait and passes the name on; binding it is left to the callback.
 */
#include "engine/core/KeyBindings.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {

namespace {

// Index for index with kChoosable: Space, J, K, P.
const std::array<std::string, KeyBindings::kChoosable.size()> kDefaultNames{"space", "j", "k", "p"};

struct FixedKey {
  std::string_view name;
  Key key;
};

// The keys that keep their jobs, and Enter, which a chosen key may take over.
constexpr std::array<FixedKey, 8> kFixed{{{"return", Key::Enter},
                                          {"keypad_enter", Key::Enter},
                                          {"escape", Key::Escape},
                                          {"f11", Key::F11},
                                          {"up", Key::Up},
                                          {"down", Key::Down},
                                          {"left", Key::Left},
                                          {"right", Key::Right}}};

}  // namespace

KeyBindings::KeyBindings() : names_(kDefaultNames) {}

// Gives kChoosable.size() for a key that is not choosable, so callers check the range before
// indexing.
size_t KeyBindings::slot(Key key) {
  return static_cast<size_t>(std::find(kChoosable.begin(), kChoosable.end(), key) -
                             kChoosable.begin());
}

// Chosen names are searched before the fixed ones: with Space bound to "return", that name gives
// Space and no longer Enter.
Key KeyBindings::keyFor(std::string_view name) const {
  for (size_t i = 0; i < kChoosable.size(); ++i)
    if (names_[i] == name) return kChoosable[i];
  for (const FixedKey& fixed : kFixed)
    if (fixed.name == name) return fixed.key;
  return Key::Unknown;
}

const std::string& KeyBindings::nameOf(Key key) const {
  static const std::string none;
  const size_t i = slot(key);
  return i < names_.size() ? names_[i] : none;
}

const std::string& KeyBindings::defaultName(Key key) {
  static const std::string none;
  const size_t i = slot(key);
  return i < kDefaultNames.size() ? kDefaultNames[i] : none;
}

bool KeyBindings::bind(Key key, const std::string& name) {
  const size_t i = slot(key);
  if (i >= names_.size() || !choosable(name)) return false;
  // From the defaults, bind(Key::Space, "j") first gives J the name "space", then Space the name
  // "j".
  for (std::string& other : names_)
    if (other == name) other = names_[i];
  names_[i] = name;
  return true;
}

void KeyBindings::reset() {
  names_ = kDefaultNames;
}

bool KeyBindings::validName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // The character functions are undefined for negative values, which a plain char can hold.
    const auto u = static_cast<unsigned char>(c);
    return std::isgraph(u) && !std::isupper(u);
  });
}

bool KeyBindings::choosable(std::string_view name) {
  if (!validName(name)) return false;
  const auto fixed = std::find_if(kFixed.begin(), kFixed.end(),
                                  [name](const FixedKey& f) { return f.name == name; });
  return fixed == kFixed.end() || fixed->key == Key::Enter;
}

std::string KeyBindings::shown(std::string_view name) {
  std::string text(name);
  for (char& c : text)
    c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void KeyBindings::awaitKey(Chosen chosen) {
  chosen_ = std::move(chosen);
}

void KeyBindings::translate(InputEvent& event) const {
  using Type = InputEvent::Type;
  const bool keyboard =
      !event.keyName().empty() && (event.type == Type::KeyDown || event.type == Type::KeyUp);
  // An event without a key name keeps the game key it came with.
  if (keyboard) event.key = keyFor(event.keyName());
  if (!awaiting() || event.key == Key::F11) return;
  if (event.type == Type::Back) {
    event.setKeyName("escape");
  } else if (!keyboard || event.type != Type::KeyDown) {
    // Releases pass through during the wait, so a key held since before it can still be let go.
    return;
  }
  event.type = Type::KeyChosen;
  event.key = Key::Unknown;
}

void KeyBindings::choose(const std::string& name) {
  // Taken first: the answer may wait for another key at once.
  Chosen chosen = std::exchange(chosen_, nullptr);
  // An invalid name ends the wait without calling the callback.
  if (chosen && validName(name)) chosen(name);
}

}  // namespace engine
