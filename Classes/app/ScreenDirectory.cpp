/*
 * Maps screen names to factory functions through one table, which the lookups and the name list
 * share, so a new screen is added in that one place.
 */
#include "app/ScreenDirectory.h"

#include <array>

#include "app/TestCard.h"
#include "menus/HomeScene.h"
#include "menus/LevelScene.h"
#include "menus/OptionsScene.h"
#include "run/SurviveScene.h"
#include "run/VedaVarur.h"
#include "run/VidevoScene.h"

namespace {

struct Screen {
  const char* name;
  // A factory rather than a scene, so checking or listing names builds nothing.
  engine::RefPtr<engine::Scene> (*make)();
};

// The first entry is the default first screen.
constexpr std::array<Screen, 7> kScreens{{
    {"home", &HomeScene::scene},
    {"level", &LevelScene::scene},
    {"options", &OptionsScene::scene},
    {"run", &SurviveScene::scene},
    {"videvo", &VidevoScene::scene},
    {"vedu", &VedaVarur::scene},
    {"card", &TestCard::scene},
}};

// Compares the exact text, so "Home" finds nothing. The array size must match the number of
// entries: spare ones would hold null names, which must not be compared with a string.
const Screen* lookup(const std::string& name) {
  for (const Screen& screen : kScreens)
    if (name == screen.name) return &screen;
  return nullptr;
}

}  // namespace

std::string ScreenDirectory::defaultScreen() {
  return kScreens.front().name;
}

engine::RefPtr<engine::Scene> ScreenDirectory::open(const std::string& name) {
  const Screen* screen = lookup(name);
  return screen ? screen->make() : nullptr;
}

bool ScreenDirectory::has(const std::string& name) {
  return lookup(name) != nullptr;
}

std::vector<std::string> ScreenDirectory::names() {
  std::vector<std::string> all;
  for (const Screen& screen : kScreens) all.emplace_back(screen.name);
  return all;
}
