#pragma once
// One board of the score screen: its title and up to ten entries, best first ("1  Ann  5348"),
// each a row a touch, a key or a pad can press to watch that run; or one line saying why
// there is nothing to show (waiting for the service, offline, no runs yet).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ImageMenuItem.h"
#include "engine/core/Menu.h"
#include "engine/core/Node.h"
#include "engine/core/TrueTypeLabel.h"

class BoardColumn : public engine::Node {
 public:
  static constexpr int kRows = 10;
  static constexpr float kRowStep = 38;

  using Watch = std::function<void(int64_t run, const std::string& who)>;
  // The column's centre top is its position; `menu` holds its rows (the screen's one menu, so
  // that the focus ring walks both columns).
  static engine::RefPtr<BoardColumn> create(const std::string& title, engine::Menu& menu,
                                            engine::Vec2 at, Watch watch);
  // No entries, and `text` in their place.
  void showNote(const std::string& text);
  // The board's "entries" as the service lists them; a board with none says so.
  void showEntries(const nlohmann::json& entries);
  // What the column shows now, a line per row (or the note alone), for tests.
  std::vector<std::string> lines() const;
  const std::string& note() const { return note_->text(); }

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  BoardColumn() = default;
  bool build(const std::string& title, engine::Menu& menu, engine::Vec2 at, Watch watch);
  struct Row {
    engine::RefPtr<engine::ImageMenuItem> item;
    engine::RefPtr<engine::TrueTypeLabel> text;
    int64_t run = 0;
    std::string who;
  };
  std::vector<Row> rows_;
  engine::RefPtr<engine::TrueTypeLabel> note_;
  Watch watch_;
};
