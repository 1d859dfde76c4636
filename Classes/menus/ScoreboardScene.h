#pragma once
// The score boards: for the stage and the period chosen on its tabs, the top ten of today's
// daily runs or of all time, and where the player's own best stands on both. An entry pressed
// plays that run again in the game's own view (RunWatch), and Back returns to stage select.
// Everything it shows comes from the score service when it answers; offline it says so.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ImageMenuItem.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/TrueTypeLabel.h"
#include "menus/BoardList.h"

class ScoreboardScene : public engine::Layer {
 public:
  static constexpr const char* kOffline = "offline: the boards cannot be reached";
  static constexpr const char* kWaiting = "asking the boards...";

  static engine::RefPtr<engine::Scene> scene(int stage = 1);
  static engine::RefPtr<ScoreboardScene> create(int stage);
  bool init() override;

  // Shows the board of `stage` (1 Vivo, 2 Videvo, 3 Vedu) for `period` ("today" or "all"),
  // asking the service for it.
  void show(int stage, const std::string& period);
  // Fetches the run's recording and watches it.
  void watch(int64_t run, const std::string& who);
  void onBack();
  void onBackKey() override;

  int stage() const { return stage_; }
  const std::string& period() const { return period_; }
  BoardList& board() { return *board_; }
  // Which board this is ("VIVO - ALL TIME").
  const std::string& title() const { return title_->text(); }
  // The player's own ranks, or why there are none.
  const std::string& footer() const { return footer_->text(); }

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  explicit ScoreboardScene(int stage) : stage_(stage) {}
  void initMenu();
  void addTab(const char* picture, engine::Vec2 at, std::function<void()> chosen);
  void askBoard();
  void askRank(const std::string& period);
  void showRanks();
  int stage_ = 1;
  std::string period_ = "all";
  // Answers to an earlier choice are dropped when they come late.
  uint64_t asked_ = 0;
  engine::RefPtr<engine::Menu> menu_;
  std::vector<engine::RefPtr<engine::ImageMenuItem>> tabs_;  // the stages, then the periods
  engine::RefPtr<BoardList> board_;
  engine::RefPtr<engine::TrueTypeLabel> title_;
  engine::RefPtr<engine::TrueTypeLabel> footer_;
  engine::RefPtr<engine::TrueTypeLabel> status_;
  std::string todayRank_;
  std::string allRank_;
  bool leaving_ = false;
};
