#pragma once
// The screens the game can open first, by name: the default first screen and the one
// --start asks for.

#include <string>
#include <vector>

#include "engine/core/Scene.h"

class ScreenDirectory {
 public:
  // The screen the game opens when nothing else is asked for.
  static std::string defaultScreen();
  // A fresh instance of the named screen; empty when there is no screen of that name.
  static engine::RefPtr<engine::Scene> open(const std::string& name);
  static bool has(const std::string& name);
  static std::vector<std::string> names();
};
