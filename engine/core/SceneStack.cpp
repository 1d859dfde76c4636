/*
 * Holds the screens and a queue of switches. Asking for a switch only queues it, so a screen can
 * do so from its own callbacks without the stack changing under it; apply() then works through the
 * queue. A fading replace leaves the old screen on the stack, exited, until advanceFade() or the
 * next switch brings in the new one.
 */
#include "engine/core/SceneStack.h"

#include <utility>

namespace engine {

SceneStack::SceneStack(std::function<void()> beforeSwitch, std::function<void()> lastPopped)
    : beforeSwitch_(std::move(beforeSwitch)), lastPopped_(std::move(lastPopped)) {}

void SceneStack::replace(const RefPtr<Scene>& scene, float fadeSeconds) {
  switches_.push_back({Switch::Kind::Replace, scene, fadeSeconds});
}

void SceneStack::push(const RefPtr<Scene>& scene) {
  switches_.push_back({Switch::Kind::Push, scene, 0});
}

void SceneStack::pop() {
  switches_.push_back({Switch::Kind::Pop, nullptr, 0});
}

Scene* SceneStack::running() const {
  return stack_.empty() ? nullptr : stack_.back().get();
}

void SceneStack::exitTop() {
  if (!stack_.empty() && stack_.back()->isRunning()) stack_.back()->onExit();
}

void SceneStack::enterTop() {
  // finishTransition() may come here for a screen that advanceFade() has entered already; the test
  // avoids a second onEnter().
  if (!stack_.empty() && !stack_.back()->isRunning()) stack_.back()->onEnter();
}

void SceneStack::finishTransition() {
  if (!fade_.active()) return;
  // A screen still held by the fade means the swap has not happened yet, so it happens now.
  if (RefPtr<Scene> next = fade_.takeNext()) {
    stack_.clear();
    stack_.push_back(next);
  }
  fade_.reset();
  enterTop();
}

void SceneStack::apply() {
  // A screen's onEnter may ask for another switch: it joins the queue being applied.
  if (applying_) return;
  applying_ = true;
  while (!switches_.empty()) {
    // Copied and removed first, because the callbacks below may append to switches_ and move its
    // elements.
    const Switch s = switches_.front();
    switches_.erase(switches_.begin());
    finishTransition();
    beforeSwitch_();
    switch (s.kind) {
      case Switch::Kind::Replace:
        exitTop();
        if (s.fade > 0 && !stack_.empty()) {
          fade_.begin(s.scene, s.fade);
          break;
        }
        stack_.clear();
        stack_.push_back(s.scene);
        enterTop();
        break;
      case Switch::Kind::Push:
        exitTop();
        stack_.push_back(s.scene);
        enterTop();
        break;
      case Switch::Kind::Pop:
        if (stack_.size() <= 1) {
          lastPopped_();
          break;
        }
        exitTop();
        stack_.pop_back();
        enterTop();
        break;
    }
  }
  applying_ = false;
}

void SceneStack::advanceFade(float dt) {
  if (!fade_.active()) return;
  fade_.advance(dt);
  if (fade_.swapDue()) {
    stack_.clear();  // the old screen and every one beneath it
    stack_.push_back(fade_.takeNext());
    enterTop();
  }
  // Tested after the swap, so one long dt can bring in the new screen and end the fade together.
  if (fade_.finished()) fade_.reset();
}

void SceneStack::dropSwitches() {
  fade_.reset();
  switches_.clear();
}

void SceneStack::releaseAll() {
  exitTop();
  stack_.clear();
}

}  // namespace engine
