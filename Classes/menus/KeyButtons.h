#pragma once
// The options screen's keyboard keys of the run's four actions, in a row: a tap on an action's
// button waits for the next key, which becomes the action's (Escape or Back gives up, and an
// action that had that key takes the old one); the last button puts every action back on its
// own key. A key that steers the menus cannot be taken, and a message says so.

#include <array>
#include <string>

#include "engine/core/BitmapLabel.h"
#include "engine/core/ImageMenuItem.h"
#include "engine/core/Menu.h"
#include "services/KeyChoice.h"

class KeyButtons : public engine::Node {
 public:
  static constexpr const char* kPrompt = "PRESS A KEY";
  static constexpr const char* kRefusal = "THE MENUS NEED THAT KEY";

  static engine::RefPtr<KeyButtons> create();
  bool init() override;
  // Gives up a choice under way; false when none was.
  bool cancel();
  bool choosing() const { return waiting_ >= 0; }
  // What an action's button shows now ("SPACE", or the prompt while it waits).
  std::string shown(size_t action) const;
  // The screen went: so does the wait.
  void onExit() override;

  engine::RefPtr<engine::Menu> menu;
  std::array<engine::RefPtr<engine::ImageMenuItem>, KeyChoice::kActions.size()> buttons;
  engine::RefPtr<engine::ImageMenuItem> resetButton;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  KeyButtons() = default;
  void choose(size_t action);
  void chosen(size_t action, const std::string& name);
  void reset();
  void refresh();
  std::array<engine::RefPtr<engine::BitmapLabel>, KeyChoice::kActions.size()> labels_;
  int waiting_ = -1;
};
