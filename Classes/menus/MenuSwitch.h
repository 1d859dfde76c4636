#pragma once
// A switch of the menus (the home and options screens): a check box of two round pictures in a
// menu, at the size a finger can press, told its new state when tapped.

#include <functional>

#include "engine/core/Menu.h"
#include "services/CheckBoxMenuItem.h"

class MenuSwitch {
 public:
  // `checked` shows while on. Nothing when a picture cannot be made.
  static engine::RefPtr<CheckBoxMenuItem> add(engine::Menu& menu, const char* checked,
                                              const char* unchecked, engine::Vec2 at, bool on,
                                              std::function<void(bool on)> changed);
};
