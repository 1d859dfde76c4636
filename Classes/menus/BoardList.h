#pragma once
// One board of the score screen: up to ten entries, best first ("1.  Ann   5348"), in two
// columns of five, each a row a touch, a key or a pad can press to watch that run (each a
// finger's height: rows never share a touch); or one line saying why there is nothing to show
// (waiting for the service, offline, no runs yet).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ImageMenuItem.h"
#include "engine/core/Menu.h"
#include "engine/core/Node.h"
#include "engine/core/TrueTypeLabel.h"

class BoardList : public engine::Node {
 public:
  static constexpr int kRows = 10;
  static constexpr int kRowsAColumn = 5;
  static constexpr float kRowStep = 88;
  static constexpr float kTopRow = 450;
  static constexpr float kColumns[2] = {250, 710};

  using Watch = std::function<void(int64_t run, const std::string& who)>;
  // `menu` holds the rows (the screen's one menu, so that the focus ring walks them all).
  static engine::RefPtr<BoardList> create(engine::Menu& menu, Watch watch);
  // Where row `index` (0 the best) sits.
  static engine::Vec2 rowAt(int index);
  // No entries, and `text` in their place.
  void showNote(const std::string& text);
  // The board's "entries" as the service lists them; a board with none says so.
  void showEntries(const nlohmann::json& entries);
  // What the board shows now, a line per row (or the note alone), for tests.
  std::vector<std::string> lines() const;
  const std::string& note() const { return note_->text(); }

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  BoardList() = default;
  bool build(engine::Menu& menu, Watch watch);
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
