/*
 * Runs a complete application offscreen and moves it forward by hand. boot() builds the backend,
 * the audio player and the engine, wraps them in a TestApplication and runs it; the constructor
 * and restart() share it. Most input is made into an event, queued on the engine and dispatched by
 * the step that send() takes, while the queue methods leave that step to the caller. The engine is
 * reached through the current application, so references to it do not outlive a restart.
 */
#include "Harness.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "TestApplication.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace harness {

namespace {

constexpr int64_t kTestTime = 1'700'000'000;

// mkdtemp writes the unique name over the X's in place, so the pattern itself becomes the result.
std::filesystem::path makeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvath-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
  return pattern;
}

}  // namespace

struct Harness::State {
  Options options;
  std::filesystem::path dataDir;
  bool ownsDataDir = false;
  std::unique_ptr<TestApplication> app;

  // Only reads the options, so that a restart gets the same window, seed and launch hook, and a
  // new audio player from the same factory.
  void boot() {
    auto backend = engine::SdlBackend::createOffscreen(options.window);
    if (!backend) throw std::runtime_error("cannot make the offscreen renderer");
    engine::EngineConfig config;
    config.resourceDir = options.resourceDir.empty() ? KORVATH_RESOURCES : options.resourceDir;
    config.dataDir = dataDir.string();
    config.quietLog = true;
    auto audio = options.audio ? options.audio() : std::make_unique<engine::RecordingAudio>();
    auto engine = std::make_unique<engine::Engine>(std::move(backend), std::move(audio), config);
    // Seed and time are set before run(), because the launch hook may already depend on them.
    engine->random().seed(options.seed);
    engine->clock().set(kTestTime);
    app = std::make_unique<TestApplication>(std::move(engine), options.launch);
    app->run();
  }
};

Harness::Harness(Options options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
  if (state_->options.dataDir.empty()) {
    state_->dataDir = makeTempFolder();
    state_->ownsDataDir = true;
  } else {
    state_->dataDir = state_->options.dataDir;
  }
  state_->boot();
}

Harness::~Harness() {
  // The application goes first: its shutdown still writes to the data folder, which is removed
  // next. A folder named in the options is kept.
  state_->app.reset();
  if (state_->ownsDataDir) {
    // The error_code overload reports a failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(state_->dataDir, ignored);
  }
}

engine::Engine& Harness::engine() {
  return state_->app->engine();
}

engine::RecordingAudio& Harness::audio() {
  // A cast to a reference throws std::bad_cast when the options supplied another kind of player.
  return dynamic_cast<engine::RecordingAudio&>(engine().audio());
}

const std::filesystem::path& Harness::dataDir() const {
  return state_->dataDir;
}

void Harness::show(const engine::RefPtr<engine::Scene>& scene) {
  engine().replaceScene(scene);
}

engine::Scene* Harness::running() {
  return engine().runningScene();
}

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine().tick(engine::Engine::kStep);
    // The tick may have ended the loop, and then nothing is drawn.
    if (state_->options.draw && engine().loopRunning()) engine().draw();
  }
}

void Harness::advance(float seconds) {
  // Rounded, since a quotient such as 0.55 s over a step can land just under 33 and would be cut
  // to 32.
  step(static_cast<int>(std::lround(seconds / engine::Engine::kStep)));
}

namespace {

engine::InputEvent event(engine::InputEvent::Type type, engine::Key key = engine::Key::Unknown) {
  engine::InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

// Queues the event as the backend would and runs the step that dispatches it.
void send(Harness& h, const engine::InputEvent& e) {
  h.engine().queueEvent(e);
  h.step();
}

engine::InputEvent touch(Harness& h, engine::InputEvent::Type type, engine::Vec2 p, int id) {
  engine::InputEvent e = event(type);
  e.touchId = id;
  // Converted when the event is made, with the view as it is then, not at dispatch.
  e.point = toWindow(h.engine(), p);
  return e;
}

void sendTouch(Harness& h, engine::InputEvent::Type type, engine::Vec2 p, int id) {
  send(h, touch(h, type, p, id));
}

}  // namespace

void Harness::touchDown(engine::Vec2 p, int id) {
  sendTouch(*this, engine::InputEvent::Type::TouchDown, p, id);
}

void Harness::touchMove(engine::Vec2 p, int id) {
  sendTouch(*this, engine::InputEvent::Type::TouchMove, p, id);
}

void Harness::touchUp(engine::Vec2 p, int id) {
  sendTouch(*this, engine::InputEvent::Type::TouchUp, p, id);
}

void Harness::tap(engine::Vec2 p, int id) {
  // Two steps, so the screen sees the touch held for a step; queueTap() puts both events into one.
  touchDown(p, id);
  touchUp(p, id);
}

void Harness::keyDown(engine::Key key) {
  send(*this, event(engine::InputEvent::Type::KeyDown, key));
}

void Harness::keyUp(engine::Key key) {
  send(*this, event(engine::InputEvent::Type::KeyUp, key));
}

void Harness::keyboardDown(const std::string& name) {
  engine::InputEvent e = event(engine::InputEvent::Type::KeyDown);
  // The game key stays Unknown in the event as built; the name is what identifies the key.
  e.setKeyName(name);
  send(*this, e);
}

void Harness::keyboardUp(const std::string& name) {
  engine::InputEvent e = event(engine::InputEvent::Type::KeyUp);
  e.setKeyName(name);
  send(*this, e);
}

void Harness::back() {
  send(*this, event(engine::InputEvent::Type::Back));
}

void Harness::queueTap(engine::Vec2 p, int id) {
  engine().queueEvent(touch(*this, engine::InputEvent::Type::TouchDown, p, id));
  engine().queueEvent(touch(*this, engine::InputEvent::Type::TouchUp, p, id));
}

void Harness::queueKeyPress(engine::Key key) {
  engine().queueEvent(event(engine::InputEvent::Type::KeyDown, key));
  engine().queueEvent(event(engine::InputEvent::Type::KeyUp, key));
}

void Harness::queueBack() {
  engine().queueEvent(event(engine::InputEvent::Type::Back));
}

void Harness::loseFocus() {
  send(*this, event(engine::InputEvent::Type::FocusLost));
}

void Harness::backGesture() {
  engine().queueBackGesture();
  step();
}

void Harness::enterBackground() {
  // Bypasses the queue, so the change takes effect without a frame passing.
  engine().handleEvent(event(engine::InputEvent::Type::EnterBackground));
}

void Harness::enterForeground() {
  engine().handleEvent(event(engine::InputEvent::Type::EnterForeground));
}

void Harness::restart() {
  // The old application must be gone before boot(), so that its flushed data is there for the new
  // one to read and the two never overlap.
  state_->app.reset();
  state_->boot();
}

bool Harness::savePng(const std::string& path) {
  // With drawing off there may be no current frame yet, so one is drawn first.
  engine().draw();
  std::string error;
  // Joining with an absolute path yields that path alone, so such a file lands outside the data
  // folder.
  return engine().backend().saveFrame((dataDir() / path).string(), error);
}

engine::Vec2 toWindow(const engine::Engine& engine, engine::Vec2 design) {
  return engine.designToWindow(design);
}

}  // namespace harness
