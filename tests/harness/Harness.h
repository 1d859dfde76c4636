#pragma once
// Boots the real engine on the offscreen backend for one test: a temporary data folder, the
// real resources, a recording audio player, a manual clock and a seeded (or scripted) random
// source. Everything a test does goes through the engine's own input and loop.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RecordingAudio.h"

namespace harness {

struct Options {
  std::string resourceDir{};  // empty: the game's Resources folder
  std::string dataDir{};      // empty: a fresh temporary folder, removed afterwards
  uint64_t seed = 1;
  bool draw = false;              // draw a frame after every step (off: draw only when asked)
  engine::Size window{960, 640};  // the offscreen window, in pixels
  // Runs as the application's finished-launching hook (e.g. run a screen); may be empty.
  std::function<void(engine::Engine&)> launch{};
  // Makes the audio player (at every boot); empty: a recording one, which audio() returns.
  std::function<std::unique_ptr<engine::Audio>()> audio{};
};

class Harness {
 public:
  explicit Harness(Options options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  engine::Engine& engine();
  // The recording player (only when Options::audio is empty).
  engine::RecordingAudio& audio();
  const std::filesystem::path& dataDir() const;

  // Runs `scene` as the first screen (or replaces the running one at once).
  void show(const engine::RefPtr<engine::Scene>& scene);
  engine::Scene* running();
  // The first node of type T in the running screen (depth first), or nullptr.
  template <class T>
  T* find() {
    return running() ? findIn<T>(running()) : nullptr;
  }
  template <class T>
  static T* findIn(engine::Node* node) {
    if (auto* t = dynamic_cast<T*>(node)) return t;
    for (const auto& child : node->children())
      if (auto* t = findIn<T>(child.get())) return t;
    return nullptr;
  }

  // Fixed steps of 1/60 s (a display frame each: steps, then a draw when drawing is on).
  void step(int frames = 1);
  // As many steps as `seconds` holds (rounded to the nearest step).
  void advance(float seconds);

  // Touches at design coordinates, dispatched on the next step (step() is called for you).
  void touchDown(engine::Vec2 p, int id = 0);
  void touchMove(engine::Vec2 p, int id = 0);
  void touchUp(engine::Vec2 p, int id = 0);
  void tap(engine::Vec2 p, int id = 0);  // down, one step, up
  // A game key with no key of the keyboard behind it (a pad's button).
  void keyDown(engine::Key key);
  void keyUp(engine::Key key);
  // A key of the keyboard by its name ("l", "left_shift"), as the window reports it: the engine
  // gives it the game key the player's bindings say.
  void keyboardDown(const std::string& name);
  void keyboardUp(const std::string& name);
  void back();
  // The same input queued without a step, so that several presses land in one step; the next
  // step() dispatches them in order.
  void queueTap(engine::Vec2 p, int id = 0);
  void queueKeyPress(engine::Key key);
  void queueBack();
  // The window loses the keyboard focus to another window (dispatched on the next step).
  void loseFocus();
  // The browser's back gesture, as the web shell sends it (dispatched on the next step).
  void backGesture();
  // The app leaves and comes back, as the backend reports it (handled at once, no step).
  void enterBackground();
  void enterForeground();

  // Shuts the application down (the store is flushed, the game's singletons end with it)
  // and boots a new one on the same data folder, as after a restart of the game.
  void restart();
  // Writes the current frame (drawn now) as a PNG; returns false on failure. A relative path
  // is taken inside the data folder, so tests never write into the working folder.
  bool savePng(const std::string& path);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Design point -> window point of the offscreen window (through the engine's view, window
// origin top-left).
engine::Vec2 toWindow(const engine::Engine& engine, engine::Vec2 design);

}  // namespace harness
