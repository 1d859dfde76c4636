#pragma once
// The score boards: for the stage chosen on its tabs, the top ten of today's daily runs and of
// all time, and where the player's own best stands on each. An entry pressed plays that run
// again in the game's own view (RunWatch), and Back returns to stage select. Everything it
// shows comes from the score service when it answers; offline it says so.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/ImageMenuItem.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/TrueTypeLabel.h"
#include "menus/BoardColumn.h"

class ScoreboardScene : public engine::Layer {
 public:
  static constexpr const char* kOffline = "offline: the boards cannot be reached";
  static constexpr const char* kWaiting = "asking the boards...";

  static engine::RefPtr<engine::Scene> scene(int stage = 1);
  static engine::RefPtr<ScoreboardScene> create(int stage);
  bool init() override;

  // Shows the boards of `stage` (1 Vivo, 2 Videvo, 3 Vedu), asking the service for them.
  void showStage(int stage);
  // Fetches the run's recording and watches it.
  void watch(int64_t run, const std::string& who);
  void onBack();
  void onBackKey() override;

  int stage() const { return stage_; }
  BoardColumn& today() { return *today_; }
  BoardColumn& allTime() { return *allTime_; }
  // The player's own ranks, or why there are none.
  const std::string& footer() const { return footer_->text(); }

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  explicit ScoreboardScene(int stage) : stage_(stage) {}
  void initMenu();
  void askBoard(BoardColumn& column, const std::string& period);
  void askRank(const std::string& period);
  void showRanks();
  int stage_ = 1;
  // Answers to an earlier tab are dropped when they come late.
  uint64_t asked_ = 0;
  engine::RefPtr<engine::Menu> menu_;
  std::vector<engine::RefPtr<engine::ImageMenuItem>> tabs_;
  engine::RefPtr<BoardColumn> today_;
  engine::RefPtr<BoardColumn> allTime_;
  engine::RefPtr<engine::TrueTypeLabel> footer_;
  engine::RefPtr<engine::TrueTypeLabel> status_;
  std::string todayRank_;
  std::string allRank_;
  bool leaving_ = false;
};
