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
constexpr Vec2 kTodayAt{250, 480};
constexpr Vec2 kAllTimeAt{710, 480};
constexpr Vec2 kFooterAt{480, 36};
constexpr Vec2 kStatusAt{480, 600};

struct Tab {
  const char* normal;
  const char* pressed;
  Vec2 at;
};

constexpr Tab kTabs[] = {
    {assets::kBoardVivoPng, assets::kBoardVivoSelPng, ButtonLayout::kBoardVivo},
    {assets::kBoardVidevoPng, assets::kBoardVidevoSelPng, ButtonLayout::kBoardVidevo},
    {assets::kBoardVeduPng, assets::kBoardVeduSelPng, ButtonLayout::kBoardVedu},
};

void click() {
  GameSound::sharedGameSound()->playEffectSound(assets::kButtonMp3);
}

}  // namespace

RefPtr<engine::Scene> ScoreboardScene::scene(int stage) {
  auto scene = engine::Scene::create();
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
  footer_ = engine::TrueTypeLabel::create("", assets::kArialBold, 22);
  footer_->setColor({255, 230, 120});
  footer_->setPosition(kFooterAt);
  addChild(footer_);
  status_ = engine::TrueTypeLabel::create("", assets::kArialBold, 20);
  status_->setPosition(kStatusAt);
  addChild(status_);
  showStage(stage_);
  return true;
}

void ScoreboardScene::initMenu() {
  menu_ = engine::Menu::create();
  menu_->setPosition(0, 0);
  addChild(menu_, 1);
  auto back = engine::ImageMenuItem::create(assets::kLevelBackPng, assets::kLevelBackSelPng,
                                            [this](engine::MenuItem*) { onBack(); });
  back->setPosition(ButtonLayout::kBack);
  menu_->addItem(back);
  for (int i = 0; i < 3; ++i) {
    auto tab = engine::ImageMenuItem::create(kTabs[i].normal, kTabs[i].pressed,
                                             [this, stage = i + 1](engine::MenuItem*) {
                                               click();
                                               showStage(stage);
                                             });
    tab->setPosition(kTabs[i].at);
    menu_->addItem(tab);
    tabs_.push_back(tab);
  }
  const auto watching = [this](int64_t run, const std::string& who) { watch(run, who); };
  today_ = BoardColumn::create("TODAY", *menu_, kTodayAt, watching);
  addChild(today_);
  allTime_ = BoardColumn::create("ALL TIME", *menu_, kAllTimeAt, watching);
  addChild(allTime_);
}

void ScoreboardScene::showStage(int stage) {
  stage_ = stage;
  ++asked_;
  // The stage shown stands out.
  for (size_t i = 0; i < tabs_.size(); ++i)
    tabs_[i]->setScale(static_cast<int>(i) + 1 == stage ? 1.06f : 0.94f);
  todayRank_.clear();
  allRank_.clear();
  status_->setText("");
  ScoreClient* scores = ScoreClient::installed();
  if (!scores) {
    today_->showNote(kOffline);
    allTime_->showNote(kOffline);
    footer_->setText("");
    return;
  }
  today_->showNote(kWaiting);
  allTime_->showNote(kWaiting);
  footer_->setText("");
  askBoard(*today_, "today");
  askBoard(*allTime_, "all");
  askRank("today");
  askRank("all");
}

void ScoreboardScene::askBoard(BoardColumn& column, const std::string& period) {
  RefPtr<ScoreboardScene> self(this);
  RefPtr<BoardColumn> shown(&column);
  const std::string path =
      "/api/boards/" + std::to_string(stage_) + "?period=" + period + "&limit=10";
  ScoreClient::installed()->ask(path, [self, shown, asked = asked_](const ScoreAnswer& answer) {
    if (asked != self->asked_) return;
    const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    if (answer.status != 200 || !body.is_object() || !body.contains("entries"))
      return shown->showNote(kOffline);
    shown->showEntries(body["entries"]);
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
    std::string rank = "-";
    if (answer.status == 200 && body.is_object() && body.contains("rank") &&
        body["rank"].is_number_integer())
      rank = "#" + std::to_string(body["rank"].get<int64_t>());
    (period == "today" ? self->todayRank_ : self->allRank_) = answer.status == 0 ? "?" : rank;
    self->showRanks();
  });
}

void ScoreboardScene::showRanks() {
  if (todayRank_.empty() || allRank_.empty()) return;
  if (todayRank_ == "?" || allRank_ == "?") return footer_->setText("");
  footer_->setText("YOU:  " + todayRank_ + " today,  " + allRank_ + " all time");
}

void ScoreboardScene::watch(int64_t run, const std::string& who) {
  ScoreClient* scores = ScoreClient::installed();
  if (!scores || run <= 0 || leaving_) return;
  click();
  status_->setText("fetching " + who + "'s run...");
  RefPtr<ScoreboardScene> self(this);
  scores->ask("/api/runs/" + std::to_string(run) + "/recording", [self, who, stage = stage_](
                                                                     const ScoreAnswer& answer) {
    ScoreClient* client = ScoreClient::installed();
    if (self->leaving_ || !self->isRunning() || !client) return;
    std::string error = "the run cannot be fetched just now";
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
  leaving_ = true;
  click();
  engine::Engine::get().replaceScene(LevelScene::scene(), kFadeSeconds);
}

void ScoreboardScene::onBackKey() {
  onBack();
}
