#pragma once
// The player's name for the score boards, asked on the result panel: once by itself, the first
// time a run is sent, and whenever the panel's NAME button is pressed. The run's post never
// waits for it: until a name is given, runs go under the default one. A window over the
// panel holds the field and its OK button (where the platform shows a text field of its own,
// that one alone); the panel's own buttons wait hidden meanwhile.

#include "engine/core/ColorLayer.h"
#include "engine/core/Menu.h"
#include "engine/core/TextEntry.h"

class NameQuestion : public engine::Layer {
 public:
  static constexpr const char* kTitle = "YOUR NAME ON THE BOARDS";

  // Adds the NAME button to `panel` when the game sends its runs (and asks at once the first
  // time); `panelMenu` is hidden while the question is open.
  static void addTo(engine::Node& panel, engine::Menu& panelMenu);
  void open();
  void close();
  bool isOpen() const { return open_; }
  engine::TextEntry& field() { return *field_; }

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  explicit NameQuestion(engine::Menu& panelMenu) : panelMenu_(panelMenu) {}
  bool init() override;
  void keep(const std::string& name);
  engine::Menu& panelMenu_;
  bool open_ = false;
  engine::RefPtr<engine::ColorLayer> window_;
  engine::RefPtr<engine::TextEntry> field_;
  void showWindow(bool shown);
  engine::RefPtr<engine::Menu> buttons_;
  engine::RefPtr<engine::MenuItem> name_;  // on the panel
  engine::RefPtr<engine::MenuItem> ok_;    // in the window
};
