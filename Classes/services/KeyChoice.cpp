/*
 * Keeps the engine's key bindings and the saved keys in step. apply() carries the names from the
 * store to the bindings and checks all of them before binding any, while choose() and reset()
 * change the bindings first and then let save() copy them back to the store.
 */
#include "services/KeyChoice.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/KeyBindings.h"
#include "engine/core/Log.h"

namespace {

engine::KeyBindings& bindings() {
  return engine::Engine::get().keyBindings();
}

}  // namespace

void KeyChoice::apply() {
  engine::KeyBindings& keys = bindings();
  keys.reset();
  std::vector<std::string> names;
  for (const Action& action : kActions) {
    std::string name = SaveKeys::read(action.saved);
    names.push_back(name.empty() ? engine::KeyBindings::defaultName(action.key) : name);
  }
  // Sorting a copy brings equal names together for adjacent_find, while `names` keeps the order of
  // kActions that the binding loop needs. Defaults count too: a jump key saved under the attack's
  // default name clashes with an attack that has no saved key.
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  const bool apart = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
  const bool usable = std::all_of(names.begin(), names.end(), [](const std::string& name) {
    return engine::KeyBindings::choosable(name);
  });
  if (!apart || !usable) {
    engine::Engine::get().log().warn(
        "the saved keys of the actions cannot all be used; each is back on its own key");
    reset();
    return;
  }
  // Apart, each keeps the key it is given here whatever the later ones take.
  for (size_t i = 0; i < kActions.size(); ++i) keys.bind(kActions[i].key, names[i]);
}

bool KeyChoice::choose(engine::Key key, const std::string& name) {
  if (!bindings().bind(key, name)) return false;
  save();
  return true;
}

void KeyChoice::reset() {
  bindings().reset();
  save();
}

std::string KeyChoice::shownKey(engine::Key key) {
  return engine::KeyBindings::shown(bindings().nameOf(key));
}

void KeyChoice::save() {
  for (const Action& action : kActions)
    SaveKeys::write(action.saved, bindings().nameOf(action.key));
  SaveKeys::flush();
}
