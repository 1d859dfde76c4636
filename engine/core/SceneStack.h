#pragma once
// The stack of screens and the switches between them. A replace, push or pop is queued and
// applied in the order asked for; each first completes a running fade. A fade replace freezes
// the old screen while it fades to black, releases it (and every screen beneath) at the
// midpoint, then shows the new screen while it fades in. Only the top screen is entered.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/FadeTransition.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneStack {
 public:
  // `beforeSwitch` runs before each switch is applied; `lastPopped` when a pop finds only one
  // screen left, which stays.
  SceneStack(std::function<void()> beforeSwitch, std::function<void()> lastPopped);

  // Queued until apply(). A replace with `fadeSeconds` above 0 fades, unless there is no
  // screen yet.
  void replace(const RefPtr<Scene>& scene, float fadeSeconds);
  void push(const RefPtr<Scene>& scene);
  void pop();
  // Whether a switch waits to be applied.
  bool pending() const { return !switches_.empty(); }
  // Applies every queued switch; one that a screen's onEnter asks for joins the queue.
  void apply();
  // Moves a running fade on by `dt`, swapping in the new screen at the midpoint.
  void advanceFade(float dt);

  Scene* running() const;
  size_t size() const { return stack_.size(); }
  bool inTransition() const { return fade_.active(); }
  // The black drawn over the screen while a fade runs.
  uint8_t blackAlpha() const { return fade_.blackAlpha(); }

  // Forgets a running fade and the queued switches.
  void dropSwitches();
  // Exits the top screen and releases every screen.
  void releaseAll();

 private:
  struct Switch {
    enum class Kind { Replace, Push, Pop } kind;
    RefPtr<Scene> scene;
    float fade = 0;
  };
  void finishTransition();
  void enterTop();
  void exitTop();

  std::function<void()> beforeSwitch_;
  std::function<void()> lastPopped_;
  std::vector<RefPtr<Scene>> stack_;
  std::vector<Switch> switches_;
  bool applying_ = false;
  FadeTransition fade_;
};

}  // namespace engine
