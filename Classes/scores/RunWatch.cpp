/*
 * Plays a recording by swapping the engine's settings store, input feed and live input for its
 * own, and swaps them back at the end. open() checks the recording, begin() makes the swap and
 * shows the screen, and entered() starts the replayer. live() merely notes a wish to leave; the
 * owner then calls leave() from outside the engine's calls. restore() is shared by leave() and the
 * destructor.
 */
#include "scores/RunWatch.h"

#include "app/ScreenDirectory.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "engine/core/TrueTypeLabel.h"
#include "run/StageScenes.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"

namespace {

constexpr int kOverRunZ = 10000;
constexpr float kFadeSeconds = 0.5f;

bool runScreen(const std::string& screen) {
  // The names tried are those ScoreClient::runEntered() gives a recording for stages 1 to 3.
  for (int stage = 1; stage <= 3; ++stage)
    if (screen == StageScenes::screenName(stage)) return true;
  return false;
}

}  // namespace

std::unique_ptr<RunWatch> RunWatch::open(const std::string& recording, const std::string& who,
                                         Back back, std::string& error) {
  std::string why, warning;
  auto file = engine::ReplayFile::parse(recording, why, warning);
  if (!file) {
    error = "the run cannot be read";
    return nullptr;
  }
  if (file->version != KORVATH_VERSION) {
    error = "the run was played on another version of the game";
    return nullptr;
  }
  // The reader has checked the saved state: a JSON object within the settings' caps.
  if (!runScreen(file->screen)) {
    error = "the run cannot be played here";
    return nullptr;
  }
  return std::unique_ptr<RunWatch>(new RunWatch(std::move(*file), who, std::move(back)));
}

RunWatch::RunWatch(engine::ReplayFile file, std::string who, Back back)
    : header_(file), replayer_(std::move(file)), who_(std::move(who)), back_(std::move(back)) {
  replayer_.keepRunningAtEnd();
}

RunWatch::~RunWatch() {
  restore();
}

void RunWatch::begin(engine::Engine& engine) {
  engine_ = &engine;
  // What the player has is on disk before it is put aside.
  engine.store().flush();
  // The player's store is owned here until restore() hands it back.
  players_ = engine.exchangeStore(
      engine::SettingsStore::inMemory(nlohmann::json::parse(header_.store), engine.log()));
  // Steps before entered() feed nothing, since the replayer has no start yet. The callbacks hold
  // this, so restore() must clear them before the watch is destroyed.
  engine.setInputFeed([this](uint64_t step) {
    if (entered_) replayer_.feed(*engine_, step);
  });
  engine.setLiveInput([this](const engine::InputEvent& event) { return live(event); });
  // Seeded before the screen is built, so that draws made while building it match the recorded
  // run.
  engine.random().seed(header_.seed);
  auto scene = ScreenDirectory::open(header_.screen);
  // Over the run: the way back, and whose run it is.
  auto back = engine::Sprite::create(assets::kLevelBackPng);
  back->setPosition(ButtonLayout::kBack);
  scene->addChild(back, kOverRunZ);
  auto title = engine::TrueTypeLabel::create("WATCHING " + who_, assets::kArialBold, 22);
  title->setPosition(480, 620);
  scene->addChild(title, kOverRunZ);
  engine.replaceScene(scene);
}

void RunWatch::entered(uint64_t step) {
  if (entered_) return;
  entered_ = true;
  replayer_.startAt(step);
}

bool RunWatch::live(const engine::InputEvent& event) {
  using Type = engine::InputEvent::Type;
  const bool backKey =
      event.type == Type::Back || (event.type == Type::KeyDown && event.key == engine::Key::Escape);
  bool backButton = false;
  if (event.type == Type::TouchDown) {
    const engine::Vec2 at = event.inDesign ? event.point : engine_->windowToDesign(event.point);
    const engine::Vec2 d = at - ButtonLayout::kBack;
    // A box 100 wide and 80 high around the button's position, edges excluded: 49 to the right
    // counts, 50 does not.
    backButton = d.x > -50 && d.x < 50 && d.y > -40 && d.y < 40;
  }
  if (backKey || backButton) leaving_ = true;
  // Everything else of the player's is held back; closing the window still ends the game.
  return event.type != Type::Quit;
}

void RunWatch::leave() {
  // The player's store goes back first, so the screen that back_() builds reads the player's
  // progress and not the run's.
  restore();
  if (back_) engine::Engine::get().replaceScene(back_(), kFadeSeconds);
}

void RunWatch::restore() {
  // Moving players_ out leaves it null, so the destructor's call after leave() does nothing.
  if (!engine_ || !players_) return;
  engine_->setInputFeed({});
  engine_->setLiveInput({});
  engine_->exchangeStore(std::move(players_));
}
