/*
 * Drives the game: events come in from the backend or a feed, wait in a queue, and are dispatched
 * at the start of the next fixed step, which then advances the scheduler, the notices and the
 * screen switches. loopOnce() turns elapsed time into steps through tick() and then draws the top
 * screen with its overlays into one RenderQueue. inStep decides whether a switch waits for the end
 * of the step or applies at once, and steps_ numbers everything that is recorded or replayed. The
 * services are built in order of dependence, and the screens are released before them.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/EventDelivery.h"
#include "engine/core/FocusRing.h"
#include "engine/core/FontCache.h"
#include "engine/core/FrameStatsLabel.h"
#include "engine/core/HeldKeys.h"
#include "engine/core/HostBridge.h"
#include "engine/core/KeyBindings.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/NoticeBoard.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/ParsedFileCache.h"
#include "engine/core/ParticleConfig.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/SpriteDocumentCache.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr float kWholePicture[4] = {0, 0, 1, 1};
// Particles look the same from run to run.
constexpr uint64_t kEffectsSeed = 0x6b6f7276;

// Keys that mean nothing to the game: the window's own F11 and keys without a binding.
bool meaningless(const InputEvent& event) {
  // Filters only what the input listeners hear; dispatch() still receives these events and acts on
  // F11.
  return (event.type == InputEvent::Type::KeyDown || event.type == InputEvent::Type::KeyUp) &&
         (event.key == Key::F11 || event.key == Key::Unknown);
}

// The step clock's time: `start` and the whole seconds of `steps` since, held at the last second
// there is rather than wrapping round.
int64_t stepClockAt(int64_t start, uint64_t steps) {
  // Whole seconds only: 150 steps give 2, and the clock next moves at step 180.
  const auto seconds = static_cast<int64_t>(steps / 60);
  const int64_t last = std::numeric_limits<int64_t>::max();
  // Comparing with `last - seconds` keeps the test itself from overflowing, which testing `start +
  // seconds` would not.
  return start > last - seconds ? last : start + seconds;
}

}  // namespace

struct Engine::Impl {
  Scheduler scheduler;
  // Input waiting for the next step; lifecycle events, a lost context and Quit never enter it.
  std::deque<InputEvent> events;
  std::vector<InputListener> listeners;
  InputFeed feed;
  LiveInput live;
  // True while replayEvent() runs, which is how handleEvent() tells a fed event from a live one.
  bool feeding = false;
  std::vector<std::function<void()>> stepListeners;
  // While true, a switch is only noted in scenes_, and step() applies it after the scheduler has
  // run.
  bool inStep = false;
  HeldKeys keys;
  // Elapsed seconds not yet turned into steps, carried from one tick to the next.
  double accumulator = 0;
  RenderQueue queue;
  FrameStatsLabel stats;
};

Engine::Engine(std::unique_ptr<Backend> backend, std::unique_ptr<Audio> audio, EngineConfig config)
    : impl_(std::make_unique<Impl>()),
      config_(std::move(config)),
      log_(std::make_unique<Log>()),
      backend_(std::move(backend)),
      audio_(std::move(audio)),
      scenes_(
          [this] {
            // touches_ and focusRing_ are still null when this callback is handed over; it is
            // meant for later switches, after the body below has made them.
            touches_->cancelAll();
            focusRing_->release();
          },
          [this] { end(); }) {
  log_->setShowDebug(config_.showDebugLog);
  log_->setQuiet(config_.quietLog);
  textures_ = std::make_unique<TextureCache>(*backend_, *log_, config_.resourceDir);
  // The sprite documents and the fonts both take the texture cache, so it has to be built before
  // them.
  documents_ = std::make_unique<SpriteDocumentCache>(*textures_, *log_, config_.resourceDir);
  fonts_ = std::make_unique<FontCache>(*textures_, *log_, config_.resourceDir);
  particleConfigs_ = std::make_unique<ParsedFileCache<ParticleConfig>>(
      *log_, config_.resourceDir, "particles", &ParticleConfig::parse);
  touches_ = std::make_unique<TouchDispatcher>();
  focusRing_ = std::make_unique<FocusRing>();
  keyBindings_ = std::make_unique<KeyBindings>();
  notices_ = std::make_unique<NoticeBoard>(config_.showNotice);
  store_ = std::make_unique<SettingsStore>(
      config_.dataDir, *log_, [this](const std::string& text) { notices_->post(text); });
  store_->setAfterFlush(config_.afterStoreFlush);
  notifications_ = std::make_unique<NotificationCenter>();
  host_ = std::make_unique<HostBridge>(*log_);
  random_ = std::make_unique<Random>();
  effectsRandom_ = std::make_unique<Random>();
  effectsRandom_->seed(kEffectsSeed);
  clock_ = std::make_unique<Clock>();
  backend_->setView(view_.designSize(), viewRect());
}

Engine::~Engine() {
  shutdown();
  // impl_ is the first member and would otherwise be destroyed last, after the log, the backend
  // and the caches; resetting it here lets its contents go while those still exist.
  impl_.reset();
}

void Engine::shutdown() {
  if (!impl_) return;
  // Waiting switches go first, so that none is left to bring in a screen while the stack is being
  // emptied.
  scenes_.dropSwitches();
  impl_->events.clear();
  touches_->cancelAll();
  focusRing_->release();
  scenes_.releaseAll();
  impl_->scheduler.clear();
  impl_->stats.release();
}

Engine& Engine::get() {
  Application* app = Application::instance();
  if (!app) {
    std::fputs("engine used before the application was made\n", stderr);
    std::abort();
  }
  return app->engine();
}

Scheduler& Engine::scheduler() {
  return impl_->scheduler;
}

// --- screens ------------------------------------------------------------------------------

void Engine::runScene(const RefPtr<Scene>& scene) {
  replaceScene(scene);
}

void Engine::replaceScene(const RefPtr<Scene>& scene, float fadeSeconds) {
  if (!scene) return;
  scenes_.replace(scene, fadeSeconds);
  // Applying a switch in the middle of a step could release the screen whose callback is asking
  // for it, so there it waits for step().
  if (!impl_->inStep) scenes_.apply();
}

void Engine::pushScene(const RefPtr<Scene>& scene) {
  if (!scene) return;
  scenes_.push(scene);
  if (!impl_->inStep) scenes_.apply();
}

void Engine::popScene() {
  scenes_.pop();
  if (!impl_->inStep) scenes_.apply();
}

void Engine::end() {
  // Only a flag: a step in progress still runs to its end, and step(), tick() and loopOnce() look
  // at it before doing more.
  ended_ = true;
}

Scene* Engine::runningScene() const {
  return scenes_.running();
}

bool Engine::inTransition() const {
  return scenes_.inTransition();
}

// --- loop ---------------------------------------------------------------------------------

void Engine::step() {
  Impl& impl = *impl_;
  if (impl.feed) impl.feed(steps_);
  // Tested after the feed has run, because a fed Quit is handled at once and must stop this very
  // step.
  if (ended_) return;
  // Set before any input is dispatched, so that everything in this step reads the same second.
  if (stepClockStart_) clock_->set(stepClockAt(*stepClockStart_, steps_));
  impl.inStep = true;
  // The queue is emptied before the loop starts, so an event queued by a listener or handler waits
  // for the next step instead of changing the container being walked.
  for (InputEvent event : std::exchange(impl.events, {})) {
    // The flag keeps a point that is already in design coordinates from being converted a second
    // time.
    if (!event.inDesign) {
      event.point = windowToDesign(event.point);
      event.inDesign = true;
    }
    keyBindings_->translate(event);
    // Listeners hear the event after key translation and before dispatch(), so they also hear
    // input that a fade then drops.
    if (!meaningless(event))
      for (const auto& listener : impl.listeners) listener(steps_, event);
    dispatch(event);
    // The rest of this step's input was aimed at a screen that is leaving: a quick double
    // tap must not press a button twice, nor reach the screen beneath.
    if (scenes_.pending()) break;
  }
  impl.scheduler.stepActions(kStep);
  impl.scheduler.stepAnimations(kStep);
  impl.scheduler.stepUpdates(kStep);
  impl.scheduler.stepIntervals(kStep);
  impl.inStep = false;
  notices_->advance(kStep);

  // steps_ has not gone up yet, so enteringStep() adds one meanwhile: a screen entering at the end
  // of step 10 is told 11.
  switching_ = true;
  scenes_.advanceFade(kStep);
  scenes_.apply();
  switching_ = false;
  impl.scheduler.compact();
  // Counted before the step listeners run, so after the very first step they read a stepCount() of
  // 1.
  ++steps_;
  for (const auto& listener : impl.stepListeners) listener();
}

int Engine::tick(double seconds) {
  if (!loopRunning_) return 0;
  double& acc = impl_->accumulator;
  // At 144 frames a second each frame adds about 0.0069 s, so two frames run no step and the third
  // runs one, leaving about 0.004 s. The tolerance below can take the remainder slightly under
  // zero, which the final check resets.
  acc += seconds;
  int steps = 0;
  // The tolerance absorbs the float step against double display times (1/30 s = 2 steps).
  while (acc + 1e-6 >= kStep && steps < kMaxStepsPerFrame && loopRunning_ && !ended_) {
    step();
    acc -= kStep;
    ++steps;
  }
  // A stall slows the game down instead of letting everything jump ahead.
  if (acc >= kStep || acc < 0) acc = 0;
  return steps;
}

void Engine::frame(double seconds) {
  if (!loopRunning_) return;
  tick(seconds);
  draw();
}

void Engine::runLoop() {
  while (loopOnce()) {
  }
}

bool Engine::loopOnce() {
  if (ended_ || (frameLimit_ != 0 && loopFrames_ >= frameLimit_)) return false;
  pumpBackendEvents();
  // Checked again because a Quit among the events just pumped ends the engine at once.
  if (ended_) return false;
  const double now = backend_->monotonicSeconds();
  // The first frame, and the first after a return from the background, is one interval long.
  if (lastFrameAt_ < 0) lastFrameAt_ = now - frameInterval_;
  // Without drawing, each turn is worth exactly one step, however much real time has passed.
  if (!drawing_)
    tick(kStep);
  else if (loopRunning_)
    frame(now - lastFrameAt_);
  else
    backend_->waitSeconds(frameInterval_);
  // `now` was read before the frame ran, so the time this frame took counts towards the next one.
  lastFrameAt_ = now;
  ++loopFrames_;
  return !ended_ && (frameLimit_ == 0 || loopFrames_ < frameLimit_);
}

void Engine::stopLoop() {
  loopRunning_ = false;
}

void Engine::startLoop() {
  loopRunning_ = true;
  impl_->accumulator = 0;
  lastFrameAt_ = -1;  // the time away is not caught up
}

void Engine::draw() {
  RenderQueue& queue = impl_->queue;
  queue.clear();
  // The areas are given before the first quad is pushed, since clear() has just started a new
  // frame.
  queue.setArea(screenArea(), visibleArea());
  if (Scene* scene = runningScene()) {
    scene->visit(queue, Transform::identity());
    if (!inTransition()) focusRing_->draw(queue, scene, screenArea());
  }
  // The fade darkens the bands too: they show the same screen.
  if (inTransition())
    queue.pushRect(Transform::identity(), visibleArea(), 0, kWholePicture,
                   {0, 0, 0, scenes_.blackAlpha()});
  if (statsShown_) impl_->stats.draw(queue, backend_->lastFrameStats());
  // Pushed after the fade's black quad, so a notice stays readable while the screens change.
  notices_->draw(queue, view_.designSize());
  // Repeated for every frame because the window may have been resized and the setters for insets
  // and fit only store their value.
  backend_->setView(view_.designSize(), viewRect());
  backend_->render(queue, kBlack);
  ++draws_;
}

void Engine::setCulling(bool on) {
  impl_->queue.setCulling(on);
}

// --- view ---------------------------------------------------------------------------------

void Engine::setDesignSize(Size size) {
  view_.setDesignSize(size);
  backend_->setView(size, viewRect());
}

void Engine::setSafeInsets(Insets insets) {
  view_.setInsets(insets);
}

void Engine::setFit(Fit fit) {
  view_.setFit(fit);
}

Size Engine::windowSize() const {
  return backend_->windowSize();
}

Rect Engine::viewRect() const {
  return view_.place(windowSize());
}

Vec2 Engine::windowToDesign(Vec2 p) const {
  return view_.toDesign(p, windowSize());
}

Vec2 Engine::designToWindow(Vec2 p) const {
  return view_.toWindow(p, windowSize());
}

Rect Engine::visibleArea() const {
  return view_.visibleArea(windowSize());
}

Rect Engine::screenArea() const {
  const Size design = view_.designSize();
  return {0, 0, design.width, design.height};
}

void Engine::reloadGraphics() {
  // The textures reload before the notification goes out, so its observers already find the new
  // ones.
  textures_->reloadAll();
  notifications_->post("event_come_to_foreground");
}

std::string Engine::resourcePath(const std::string& file) const {
  // Absolute paths pass unchanged, as does everything when no resource folder is set; otherwise
  // "a.png" in folder "res" becomes "res/a.png".
  if (config_.resourceDir.empty() || (!file.empty() && file.front() == '/')) return file;
  return config_.resourceDir + "/" + file;
}

// --- input --------------------------------------------------------------------------------

void Engine::queueEvent(const InputEvent& event) {
  impl_->events.push_back(event);
}

void Engine::queueBackGesture() {
  InputEvent event;
  event.type = InputEvent::Type::FocusLost;
  queueEvent(event);
  event.type = InputEvent::Type::Back;
  queueEvent(event);
}

void Engine::pumpBackendEvents() {
  InputEvent event;
  while (backend_->pollEvent(event)) handleEvent(event);
}

void Engine::handleEvent(const InputEvent& event) {
  using Type = InputEvent::Type;
  // With a feed installed, an event that did not come through replayEvent() is live input and
  // takes the other path.
  if (impl_->feed && !impl_->feeding) {
    handleLive(event);
    return;
  }
  Application* app = Application::instance();
  const bool lifecycle = event.type == Type::EnterBackground || event.type == Type::EnterForeground;
  // Lifecycle events skip the queue, so step() never reports them; the listeners are told here,
  // before the application reacts.
  if (lifecycle)
    for (const auto& listener : impl_->listeners) listener(steps_, event);
  switch (event.type) {
    case Type::EnterBackground:
      std::erase_if(impl_->events, [](const InputEvent& e) { return e.type == Type::FocusLost; });
      touches_->cancelAll();
      if (app) app->applicationDidEnterBackground();
      break;
    case Type::EnterForeground:
      if (app) app->applicationWillEnterForeground();
      break;
    case Type::ContextLost:
      reloadGraphics();
      break;
    case Type::Quit:
      end();
      break;
    case Type::Resized:
    case Type::None:
      break;  // the window size is asked for when it is needed
    default:
      queueEvent(event);
  }
}

void Engine::handleLive(const InputEvent& event) {
  using Type = InputEvent::Type;
  // The offer comes before the checks below, so a taker can also keep Quit or Escape from ending
  // the engine.
  if (impl_->live && impl_->live(event)) return;
  const bool escape = event.type == Type::KeyDown && event.key == Key::Escape;
  if (event.type == Type::Quit || escape) end();
  // A lost context has to be repaired whoever supplies the input, since the replayed game still
  // draws.
  if (event.type == Type::ContextLost) reloadGraphics();
  // The window's own key still works; nothing else of the player's reaches the game.
  if (event.type == Type::KeyDown && event.key == Key::F11) backend_->toggleFullscreen();
}

void Engine::replayEvent(const InputEvent& event) {
  // Restoring the old value, rather than false, keeps an outer replay marked when calls nest.
  const bool outer = impl_->feeding;
  impl_->feeding = true;
  handleEvent(event);
  impl_->feeding = outer;
}

void Engine::addInputListener(InputListener listener) {
  impl_->listeners.push_back(std::move(listener));
}

void Engine::setLiveInput(LiveInput live) {
  impl_->live = std::move(live);
}

std::unique_ptr<SettingsStore> Engine::exchangeStore(std::unique_ptr<SettingsStore> store) {
  // After the swap the parameter holds the old store. The store made in the constructor reports
  // through this engine's notices_, so it must not report after the engine is gone.
  std::swap(store, store_);
  return store;
}

void Engine::setInputFeed(InputFeed feed) {
  impl_->feed = std::move(feed);
}

void Engine::addStepListener(std::function<void()> listener) {
  impl_->stepListeners.push_back(std::move(listener));
}

void Engine::setStepClock(int64_t start) {
  stepClockStart_ = start;
  // Set at once as well, so that code reading the clock before the next step already sees the new
  // time.
  clock_->set(stepClockAt(start, steps_));
}

// Sends one event to the running screen. In the combined test the held-key check stands first, so
// it also sees events that a fade then drops; a release missed there could leave its key counted
// as held.
void Engine::dispatch(const InputEvent& event) {
  using Type = InputEvent::Type;
  // The window's own key works at any time.
  if (event.key == Key::F11) {
    if (event.type == Type::KeyDown) backend_->toggleFullscreen();
    return;
  }
  // No input during a fade or with no screen, nor a key going down again while it is held.
  if (!impl_->keys.fresh(event) || inTransition() || scenes_.size() == 0) return;
  EventDelivery(*touches_, *focusRing_, *keyBindings_, textEntry_, screenArea())
      .deliver(runningScene(), event);
}

MenuItem* Engine::focusedItem() {
  return inTransition() ? nullptr : focusRing_->focused(runningScene(), screenArea());
}

std::vector<Rect> Engine::touchAreas() {
  std::vector<Rect> areas;
  if (inTransition() || !runningScene()) return areas;
  const Rect screen = screenArea();
  for (MenuItem* item : Menu::reachableUnder(runningScene(), screen)) {
    const Rect box = item->touchBox();
    // Clips the box to the screen: one that starts at x = -10 and is 50 wide becomes 0 to 40, so
    // 40 wide.
    const float x0 = std::max(box.origin.x, 0.0f), y0 = std::max(box.origin.y, 0.0f);
    const float x1 = std::min(box.origin.x + box.size.width, screen.size.width);
    const float y1 = std::min(box.origin.y + box.size.height, screen.size.height);
    areas.emplace_back(x0, y0, x1 - x0, y1 - y0);
  }
  return areas;
}

}  // namespace engine
