#pragma once
// Stage select: the free Vivo stage, the Videvo and Vedu stages paid in MP, and a second page
// (one screen width to the right) that sells MP for coins. MP refills one point a minute of
// real time, also while the screen is not shown: the time away is credited when it is built.
// The device Back key does what the page's own way back does: home from the stage page,
// back to it from the purchase page, nothing once a stage is opening.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TrueTypeLabel.h"

class LevelScene : public engine::Layer {
 public:
  // Stage costs in MP.
  static constexpr int kVidevoCost = 3;
  static constexpr int kVeduCost = 5;

  static engine::RefPtr<engine::Scene> scene();
  static engine::RefPtr<LevelScene> create();
  bool init() override;

  // "current/maximum".
  void updateLbMP();
  // Minutes and seconds of `seconds`, two digits each.
  void updateLbTime(int seconds);
  // The refill reference time in the store (seconds since 1970; 0 when none).
  void setUserTime(long seconds);
  long getUserTime() const;
  // Credits the refill points earned while the screen was away; sets the countdown.
  void checkAndUpdateLastTime();
  // The one-second refill tick.
  void onTimeCheck();
  // The only change of the current MP: shows the message, moves the bar; false on refusal
  // and when a gain is cut at the maximum. A change that is not refused is written and
  // flushed, with whatever else is waiting in the store.
  bool updateMP(int change);
  // A floating message at the screen centre.
  void showMessgae(const std::string& text);

  // Stage buttons: Vivo (free, at once), Videvo and Vedu (paid, 1.5 s later).
  void onFize();
  void onZedeved();
  void onCell();
  // Today's daily run: today's stage on today's seed, its MP paid as for that stage.
  void onDaily();
  // The score boards.
  void onScores();
  // Covers the screen with "LOADING..." and opens the chosen stage.
  void onNext();
  // Show and hide the purchase page.
  void onAddMore();
  void onWait();
  // Buy 1, 2 or 5 MP for 100, 190 or 400 coins.
  void onUseGold();
  void onUseGold1();
  void onUseGold2();
  void onBack();
  void onBackKey() override;

  engine::RefPtr<engine::Sprite> mpBar;
  engine::RefPtr<engine::TrueTypeLabel> mpLabel;
  engine::RefPtr<engine::Menu> menu;
  engine::RefPtr<engine::TrueTypeLabel> timerLabel;
  engine::RefPtr<engine::TrueTypeLabel> coinLabel;
  // Seconds left until the next refill point, 0 to 60.
  int countdown = 0;
  // 1 Vivo, 2 Videvo, 3 Vedu.
  int chosenStage = 0;
  // A stage has been chosen and the screen is leaving.
  bool busy = false;
  // The seed of the chosen run when it is the daily run; empty: a fresh one.
  std::optional<uint64_t> chosenSeed;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  LevelScene() = default;
  void initPictures();
  void initMenu();
  void initLabels();
  // Refill points and the reference time they move on to, saved together.
  void creditRefill(int points, long reference);
  void startStage(int stage, std::optional<uint64_t> seed);
  void chooseStage(int stage, int cost);
  void showDaily();
  void buyMP(int price, int points);
  // From the purchase page back to the stage page, the coin label away with it.
  void showStagePage();
  void showPages(bool stages, bool shop);
  void showCoins();
  void moveBar(int mp);
  void blinkMP();

  std::vector<engine::RefPtr<engine::MenuItem>> stageItems;
  std::vector<engine::RefPtr<engine::MenuItem>> shopItems;
};
