#pragma once
// The engine: screen stack, fixed-step loop, input, and the services every screen uses
// (textures, sprite documents, store, audio, notifications, host bridge, random, clock, log).
//
// One step (1/60 s): queued input is dispatched; actions step (then sprite animations);
// per-frame callbacks run in the order they were scheduled; due interval callbacks run.
// Drawing happens outside the step. A display frame runs 0..5 steps for the time that
// passed (time beyond five steps is dropped), then draws once.
//
// Screens: a switch (run, replace, push, pop, end) asked for during a step takes effect at
// the end of that step; asked for between steps it takes effect at once. Every switch
// cancels the live touches first. Input that asks for a switch drops the rest of its step's
// input: that was aimed at the screen that is leaving. A fade replace freezes the old screen
// (no steps) while it fades to black, releases it (and every screen beneath) at the midpoint,
// then runs the new screen while it fades in; no screen gets input until the fade has ended.
// A switch asked for during a fade first completes the fade.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStack.h"
#include "engine/core/ViewFit.h"

namespace engine {

class Audio;
class Clock;
class FocusRing;
class FontCache;
class HostBridge;
class KeyBindings;
class Log;
class NoticeBoard;
class NotificationCenter;
template <class T>
class ParsedFileCache;
struct ParticleConfig;
class Random;
class Scheduler;
class SettingsStore;
class SpriteDocumentCache;
class TextEntry;
class TextureCache;
class TouchDispatcher;

struct EngineConfig {
  std::string resourceDir;  // where Resources/ is
  std::string dataDir;      // where settings.json lives
  bool showDebugLog = false;
  bool quietLog = false;  // keep log lines in memory only (tests)
  // The player asked the platform for less motion (the browser's prefers-reduced-motion): the
  // default of the game's own choice of fewer flashes.
  bool prefersReducedMotion = false;
  // Called after each durable write of the settings store (the browser carries the file on
  // to its own storage); may be empty.
  std::function<void()> afterStoreFlush;
  // Shows a notice to the player in the host's own notice area (the browser's page) instead
  // of in the game; may be empty.
  std::function<void(const std::string&)> showNotice;
};

class Engine {
 public:
  static constexpr float kStep = 1.0f / 60.0f;
  static constexpr int kMaxStepsPerFrame = 5;

  Engine(std::unique_ptr<Backend> backend, std::unique_ptr<Audio> audio, EngineConfig config);
  ~Engine();
  // The engine of the running application.
  static Engine& get();

  // --- screens ------------------------------------------------------------------------
  // The first screen, shown at once.
  void runScene(const RefPtr<Scene>& scene);
  // Replaces the running screen and releases every screen beneath it on the stack. With a
  // fade, the old screen fades to black over half the time and the new one in over the other
  // half; nobody gets input meanwhile.
  void replaceScene(const RefPtr<Scene>& scene, float fadeSeconds = 0);
  // Suspends the running screen (no steps, no actions, no input) and shows `scene` above it.
  void pushScene(const RefPtr<Scene>& scene);
  // Drops the top screen and resumes the one beneath; with one screen left, ends the engine.
  void popScene();
  void end();
  bool ended() const { return ended_; }
  // The top of the stack (during the first half of a fade, still the old, frozen screen).
  Scene* runningScene() const;
  size_t screenCount() const { return scenes_.size(); }
  bool inTransition() const;

  // --- loop ---------------------------------------------------------------------------
  // Runs display frames until end(); paces by the backend's clock (and its vsync).
  void runLoop();
  // One turn of that loop: the backend's events, then one display frame for the time since
  // the last turn (a short wait while the loop is stopped). False once the engine has ended or
  // the frame limit is reached. A browser, whose loop is its own, calls it once per
  // animation frame.
  bool loopOnce();
  // One display frame for `seconds` of elapsed time: 0..5 steps, then one draw.
  void frame(double seconds);
  // Exactly one fixed step, no drawing. An ended engine does not step any more.
  void step();
  // The stepping part of frame(): accumulates `seconds` and runs 0..5 steps; returns how many.
  // Does nothing while the loop is stopped.
  int tick(double seconds);
  // Draws the running screen (and the transition and statistics overlay).
  void draw();
  // Whether draw() leaves out the quads that cannot change a pixel (on unless turned off, to
  // compare frames or to measure what that saves).
  void setCulling(bool on);
  uint64_t stepCount() const { return steps_; }
  // The first step of a screen that enters now: a switch at the end of a step enters its screen
  // for the step after it, one between steps for the next step there is.
  uint64_t enteringStep() const { return switching_ ? steps_ + 1 : steps_; }
  uint64_t drawCount() const { return draws_; }
  void setFrameInterval(float seconds) { frameInterval_ = seconds; }
  float frameInterval() const { return frameInterval_; }
  // Entering the background stops steps and drawing (frame() and tick() do nothing);
  // resuming starts with the next step and never catches up on the time away.
  void stopLoop();
  void startLoop();
  bool loopRunning() const { return loopRunning_; }
  void setStatsShown(bool on) { statsShown_ = on; }
  bool statsShown() const { return statsShown_; }
  // How many display frames runLoop() runs before it quits by itself (--frames); 0 = never.
  // Offscreen, where time advances one frame interval per frame, that is one step a frame.
  void setFrameLimit(uint64_t frames) { frameLimit_ = frames; }

  // --- view ---------------------------------------------------------------------------
  void setDesignSize(Size size);
  Size designSize() const { return view_.designSize(); }
  Size windowSize() const;
  // The edges of the window that the design area keeps clear of (a notch, rounded corners, a
  // home bar), in window points, and how it fills the rest: stretched (exact fit, the default)
  // or the largest area of its own proportions, centred. Drawing, touches and screenshots all
  // follow; nothing is cut at the design area's edges, so the bands beside it show whatever the
  // screen draws beyond them.
  void setSafeInsets(Insets insets);
  Insets safeInsets() const { return view_.insets(); }
  void setFit(Fit fit);
  Fit fit() const { return view_.fit(); }
  // The design area's rectangle in the window (points, origin top-left).
  Rect viewRect() const;
  Vec2 windowToDesign(Vec2 windowPoint) const;
  Vec2 designToWindow(Vec2 designPoint) const;
  // The whole window in design coordinates, bands included.
  Rect visibleArea() const;
  // Every menu item's touch area is at least this big, in design pixels (MenuItem).
  void setMinimumTouchSize(Size size) { minimumTouch_ = size; }
  Size minimumTouchSize() const { return minimumTouch_; }
  // The drawing context was lost and re-created: every texture reloads from its file.
  void reloadGraphics();

  // --- input --------------------------------------------------------------------------
  // Queued until the next step; window points (origin top-left). Input is dropped while a
  // fade runs, and a finger that comes down beside the design area (in a band) does nothing. Escape
  // and the Back event go to every back-key layer of the running screen; F11 toggles fullscreen;
  // the arrows, Enter and Space go to the focus ring first; other keys (and those the ring leaves)
  // go to the first visible menu of the running screen with a visible, enabled item on the screen
  // bound to the key, and a press nobody took to the screen's layers (Layer::keyPressed). A touch
  // hides the focus ring. A lost window focus goes to the running screen's layers
  // (Layer::onFocusLost); one still queued when the app enters the background is dropped, so
  // minimising does not count as leaving for another window.
  void queueEvent(const InputEvent& event);
  // The browser's back gesture, which an edge swipe makes by accident as often as on purpose:
  // first an interruption (FocusLost: a running run pauses), then the Back key, which is
  // dropped with the rest of the step's input when the interruption switched screens.
  void queueBackGesture();
  // Handles the backend's events (lifecycle ones at once, input queued).
  void pumpBackendEvents();
  // One event as if the backend had reported it: background, foreground, lost context and
  // quit are handled at once; input is queued for the next step.
  void handleEvent(const InputEvent& event);

  // --- recording, replaying and watching ------------------------------------------------
  // Sees every input event as it is dispatched, its point in design coordinates, and every
  // background and foreground as it is handled, each with the step it belongs to (the step
  // count at that moment). F11 and unknown keys, which mean nothing to the game, are left out.
  // Listeners hear in the order they were added.
  using InputListener = std::function<void(uint64_t step, const InputEvent& event)>;
  void addInputListener(InputListener listener);
  // Replaces live input: at the start of every step `feed` hands over that step's events
  // through replayEvent(). Live input is ignored meanwhile, except that closing the window and
  // Escape end the engine.
  using InputFeed = std::function<void(uint64_t step)>;
  void setInputFeed(InputFeed feed);
  // A fed event: background and foreground are handled at once, input is queued for the step.
  void replayEvent(const InputEvent& event);
  // While a feed replaces live input, each live event is offered here first; one it takes
  // (returns true for) goes no further. Empty: none is offered.
  using LiveInput = std::function<bool(const InputEvent& event)>;
  void setLiveInput(LiveInput live);
  // Runs after every step, in the order added.
  void addStepListener(std::function<void()> listener);
  // The wall clock follows the steps from `start` (whole seconds of steps after it), so that
  // a recorded run reads the same time again when it is replayed.
  void setStepClock(int64_t start);
  // Off: runLoop steps as fast as it can, one step a display frame, and draws nothing.
  void setDrawing(bool on) { drawing_ = on; }

  // --- services -----------------------------------------------------------------------
  Backend& backend() { return *backend_; }
  Audio& audio() { return *audio_; }
  TextureCache& textures() { return *textures_; }
  SpriteDocumentCache& documents() { return *documents_; }
  FontCache& fonts() { return *fonts_; }
  // Particle files by name, read once: an explosion's missing file is reported only once.
  ParsedFileCache<ParticleConfig>& particleConfigs() { return *particleConfigs_; }
  TouchDispatcher& touches() { return *touches_; }
  FocusRing& focusRing() { return *focusRing_; }
  // The text field that has the keyboard (TextEntry::begin); nullptr: none.
  void setTextEntry(TextEntry* entry) { textEntry_ = entry; }
  TextEntry* textEntry() const { return textEntry_; }
  // What the keyboard's keys mean to the game, and the player's choice of a new one.
  KeyBindings& keyBindings() { return *keyBindings_; }
  // The item the focus ring shows on the running screen; nullptr while the ring is hidden.
  MenuItem* focusedItem();
  // The touch areas a finger can press on the running screen: every visible, enabled item of
  // its menus, as far as it lies on the screen (design coordinates).
  std::vector<Rect> touchAreas();
  SettingsStore& store() { return *store_; }
  // Puts `store` in the running store's place and hands the old one back.
  std::unique_ptr<SettingsStore> exchangeStore(std::unique_ptr<SettingsStore> store);
  NotificationCenter& notifications() { return *notifications_; }
  // Short notices to the player, drawn over the running screen (or handed to the host).
  NoticeBoard& notices() { return *notices_; }
  HostBridge& host() { return *host_; }
  Random& random() { return *random_; }
  // Randomness of looks only (particles). Its draws never shift the game's own sequence, so a
  // seeded or scripted run plays the same whatever is on screen.
  Random& effectsRandom() { return *effectsRandom_; }
  Clock& clock() { return *clock_; }
  Log& log() { return *log_; }
  Scheduler& scheduler();
  const EngineConfig& config() const { return config_; }
  // A resource file's full path.
  std::string resourcePath(const std::string& file) const;

 private:
  struct Impl;
  void shutdown();  // releases every screen while the services still exist
  friend class Application;
  void dispatch(const InputEvent& event);
  void handleLive(const InputEvent& event);
  Rect screenArea() const;
  std::unique_ptr<Impl> impl_;

  EngineConfig config_;
  std::unique_ptr<Log> log_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<SpriteDocumentCache> documents_;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<ParsedFileCache<ParticleConfig>> particleConfigs_;
  std::unique_ptr<TouchDispatcher> touches_;
  std::unique_ptr<FocusRing> focusRing_;
  std::unique_ptr<KeyBindings> keyBindings_;
  std::unique_ptr<NoticeBoard> notices_;  // before the store, which tells through it
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<NotificationCenter> notifications_;
  std::unique_ptr<HostBridge> host_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Random> effectsRandom_;
  std::unique_ptr<Clock> clock_;
  SceneStack scenes_;
  TextEntry* textEntry_ = nullptr;  // not owned: the entry takes itself away when it goes
  ViewFit view_;
  Size minimumTouch_;
  float frameInterval_ = kStep;
  bool loopRunning_ = true;
  bool statsShown_ = false;
  bool ended_ = false;
  bool drawing_ = true;
  bool switching_ = false;  // the switches at the end of a step are being applied
  std::optional<int64_t> stepClockStart_;
  uint64_t steps_ = 0;
  uint64_t draws_ = 0;
  uint64_t frameLimit_ = 0;
  uint64_t loopFrames_ = 0;
  double lastFrameAt_ = -1;  // backend seconds of the last loop turn; < 0: none yet
};

}  // namespace engine
