/*
 * Builds the score board screen and fills it from answers that arrive later from the score
 * service. Each choice of a tab goes through show, which resets the texts and sends three
 * requests: one for the board's entries and one for the player's rank in each period. Every such
 * request carries the value of a counter that show raises, so an answer to an earlier choice is
 * recognised and dropped. Pressing an entry fetches its recording instead, and a shared leaving
 * flag lets only one way out of the screen take effect.
 */
#include "menus/ScoreboardScene.h"

#include "engine/core/Engine.h"
#include "engine/core/ImageMenuItem.h"
#include "engine/core/Sprite.h"
#include "menus/LevelScene.h"
#include "scores/ScoreClient.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"
#include "services/GameSound.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr Vec2 kTitleAt{480, 515};
constexpr Vec2 kFooterAt{480, 26};
constexpr Vec2 kStatusAt{480, 300};
constexpr const char* kStageNames[] = {"VIVO", "VIDEVO", "VEDU"};

struct Tab {
  const char* picture;
  Vec2 at;
};

constexpr Tab kStageTabs[] = {
    {assets::kBoardVivoPng, ButtonLayout::kBoardVivo},
    {assets::kBoardVidevoPng, ButtonLayout::kBoardVidevo},
    {assets::kBoardVeduPng, ButtonLayout::kBoardVedu},
};

void click() {
  GameSound::sharedGameSound()->playEffectSound(assets::kButtonMp3);
}

}  // namespace

RefPtr<engine::Scene> ScoreboardScene::scene(int stage) {
  auto scene = engine::Scene::create();
  // If the layer cannot be made, the caller still gets a scene, only an empty one.
  if (auto layer = create(stage)) scene->addChild(layer);
  return scene;
}

RefPtr<ScoreboardScene> ScoreboardScene::create(int stage) {
  return engine::makeRef<ScoreboardScene>(stage);
}

bool ScoreboardScene::init() {
  if (!Layer::init()) return false;
  setBackKeyEnabled(true);
  auto background = engine::Sprite::create(assets::kLevelBgJpg);
  background->setPosition(480, 320);
  addChild(background);
  initMenu();
  title_ = engine::TrueTypeLabel::create("", assets::kArialBold, 26);
  title_->setPosition(kTitleAt);
  addChild(title_);
  footer_ = engine::TrueTypeLabel::create("", assets::kArialBold, 22);
  footer_->setColor({255, 230, 120});
  footer_->setPosition(kFooterAt);
  addChild(footer_);
  status_ = engine::TrueTypeLabel::create("", assets::kArialBold, 22);
  status_->setPosition(kStatusAt);
  addChild(status_, 1);
  // Comes last because show writes to the three labels, the tabs and the board, which must all
  // exist by then.
  show(stage_, period_);
  return true;
}

void ScoreboardScene::addTab(const char* picture, Vec2 at, std::function<void()> chosen) {
  // A tab shows by its size which board is up: its one picture stands for its pressed look too.
  auto tab =
      engine::ImageMenuItem::create(picture, "", [chosen = std::move(chosen)](engine::MenuItem*) {
        click();
        chosen();
      });
  tab->setPosition(at);
  menu_->addItem(tab);
  tabs_.push_back(tab);
}

// The handlers here hold a plain this: the layer owns the menu, the menu its items and the items
// their handlers, so a counted reference would keep the layer alive for good.
void ScoreboardScene::initMenu() {
  menu_ = engine::Menu::create();
  menu_->setPosition(0, 0);
  addChild(menu_, 1);
  auto back = engine::ImageMenuItem::create(assets::kLevelBackPng, assets::kLevelBackSelPng,
                                            [this](engine::MenuItem*) { onBack(); });
  back->setPosition(ButtonLayout::kBack);
  menu_->addItem(back);
  // The order of the addTab calls matters: show takes tabs 0 to 2 as stages 1 to 3, tab 3 as today
  // and tab 4 as all time.
  for (int i = 0; i < 3; ++i)
    addTab(kStageTabs[i].picture, kStageTabs[i].at,
           [this, stage = i + 1] { show(stage, period_); });
  addTab(assets::kBoardTodayPng, ButtonLayout::kBoardToday, [this] { show(stage_, "today"); });
  addTab(assets::kBoardAlltimePng, ButtonLayout::kBoardAllTime, [this] { show(stage_, "all"); });
  board_ =
      BoardList::create(*menu_, [this](int64_t run, const std::string& who) { watch(run, who); });
  addChild(board_);
}

// Needs a stage from 1 to 3, as it indexes kStageNames with stage - 1. The period may be a
// reference to period_ itself, as from the stage tabs; the assignment then leaves it unchanged.
void ScoreboardScene::show(int stage, const std::string& period) {
  stage_ = stage;
  period_ = period;
  // Raised before the offline check, so that answers still on their way are dropped in that case
  // too.
  ++asked_;
  // The stage and the period shown stand out.
  for (size_t i = 0; i < tabs_.size(); ++i) {
    // For the period tabs both sides must agree: with "all", tab 3 gives true == false and
    // shrinks, while tab 4 gives false == false and grows.
    const bool chosen = i < 3 ? static_cast<int>(i) + 1 == stage : (i == 3) == (period == "today");
    tabs_[i]->setScale(chosen ? 1.05f : 0.92f);
  }
  title_->setText(std::string(kStageNames[stage - 1]) +
                  (period == "today" ? "  -  TODAY" : "  -  ALL TIME"));
  // Empty means not answered yet; showRanks waits until neither is empty.
  todayRank_.clear();
  allRank_.clear();
  status_->setText("");
  footer_->setText("");
  if (!ScoreClient::installed()) return board_->showNote(kOffline);
  board_->showNote(kWaiting);
  askBoard();
  askRank("today");
  askRank("all");
}

void ScoreboardScene::askBoard() {
  // The counted reference held by the callback keeps the layer alive until the answer comes, even
  // if the screen has been left meanwhile.
  RefPtr<ScoreboardScene> self(this);
  const std::string path =
      "/api/boards/" + std::to_string(stage_) + "?period=" + period_ + "&limit=10";
  ScoreClient::installed()->ask(path, [self, asked = asked_](const ScoreAnswer& answer) {
    if (asked != self->asked_) return;
    // With exceptions turned off, a malformed body gives a discarded value, which fails is_object
    // and ends in the offline note.
    const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    if (answer.status != 200 || !body.is_object() || !body.contains("entries"))
      return self->board_->showNote(kOffline);
    self->board_->showEntries(body["entries"]);
  });
}

void ScoreboardScene::askRank(const std::string& period) {
  ScoreClient* scores = ScoreClient::installed();
  RefPtr<ScoreboardScene> self(this);
  const std::string path = "/api/boards/" + std::to_string(stage_) + "/around/" +
                           scores->playerId() + "?period=" + period;
  scores->ask(path, [self, period, asked = asked_](const ScoreAnswer& answer) {
    if (asked != self->asked_) return;
    const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    // Three outcomes are kept apart: "#12" for an integer rank of 12, "-" for an answer without a
    // usable rank, and "?" for status 0, which overrides the others.
    std::string rank = "-";
    if (answer.status == 200 && body.is_object() && body.contains("rank") &&
        body["rank"].is_number_integer())
      rank = "#" + std::to_string(body["rank"].get<int64_t>());
    (period == "today" ? self->todayRank_ : self->allRank_) = answer.status == 0 ? "?" : rank;
    self->showRanks();
  });
}

void ScoreboardScene::showRanks() {
  // Runs after each of the two rank answers, in whichever order they come, and writes the line
  // only once both are in. A single "?" leaves the whole footer blank.
  if (todayRank_.empty() || allRank_.empty()) return;
  if (todayRank_ == "?" || allRank_ == "?") return footer_->setText("");
  footer_->setText("YOU:  " + todayRank_ + " today,  " + allRank_ + " all time");
}

void ScoreboardScene::watch(int64_t run, const std::string& who) {
  ScoreClient* scores = ScoreClient::installed();
  // leaving_ is still false while a recording is being fetched, so another entry can be pressed
  // meanwhile; the first recording that starts closes the way for the rest.
  if (!scores || run <= 0 || leaving_) return;
  click();
  status_->setText("fetching " + who + "'s run...");
  RefPtr<ScoreboardScene> self(this);
  scores->ask("/api/runs/" + std::to_string(run) + "/recording", [self, who, stage = stage_](
                                                                     const ScoreAnswer& answer) {
    ScoreClient* client = ScoreClient::installed();
    // Checked again because time has passed since the press: the player may have gone back, or the
    // scene may no longer be running.
    if (self->leaving_ || !self->isRunning() || !client) return;
    std::string error = "the run cannot be fetched just now";
    // The callback builds a fresh scene for the stage that was up at the press, not for one chosen
    // since. If the status is not 200, watch is never called and the text above is what is shown.
    if (answer.status == 200 && client->watch(
                                    answer.body, who, [stage] { return scene(stage); }, error)) {
      self->leaving_ = true;
      return;
    }
    self->status_->setText(error);
  });
}

void ScoreboardScene::onBack() {
  if (leaving_) return;
  // Set before the fade starts, so that a second press during it does not replace the scene again.
  leaving_ = true;
  click();
  engine::Engine::get().replaceScene(LevelScene::scene(), kFadeSeconds);
}

void ScoreboardScene::onBackKey() {
  onBack();
}
