#pragma once
// Factories of every action the game uses. Durations are in seconds, distances in design
// pixels, angles in degrees (positive = clockwise). "By" actions are relative to where the
// node is when the action starts and apply only their own change each step, so several of
// them running at once add up; "To" actions end at an absolute value. A timed action ends on
// the step that completes its duration (within 1e-4 s, so 30 steps make 0.5 s).

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

struct Act {
  static RefPtr<Action> moveTo(float duration, Vec2 to);
  static RefPtr<Action> moveBy(float duration, Vec2 delta);
  // `jumps` hops of `height` while moving by `delta`: at time t (0..1) the offset is
  // (dx t, dy t + height 4 f (1 - f)) with f the fraction of t * jumps.
  static RefPtr<Action> jumpBy(float duration, Vec2 delta, float height, int jumps);
  static RefPtr<Action> scaleTo(float duration, float scale);
  static RefPtr<Action> scaleTo(float duration, float scaleX, float scaleY);
  static RefPtr<Action> rotateBy(float duration, float degrees);
  static RefPtr<Action> fadeIn(float duration);                   // opacity 0 -> 255
  static RefPtr<Action> fadeOut(float duration);                  // opacity 255 -> 0
  static RefPtr<Action> fadeTo(float duration, uint8_t opacity);  // from the current opacity
  // Toggles visibility `times` times over `duration`, then restores the visibility it had
  // (also when it is stopped early).
  static RefPtr<Action> blink(float duration, int times);
  static RefPtr<Action> delay(float duration);
  static RefPtr<Action> callback(std::function<void()> fn);
  static RefPtr<Action> show();
  static RefPtr<Action> hide();
  // Detaches the node from its parent (with cleanup).
  static RefPtr<Action> removeSelf();
  // Runs the actions one after another. Each starts when it is reached; instant ones run at
  // once, in the same step; the time left over when one ends goes to the next.
  static RefPtr<Action> sequence(std::vector<RefPtr<Action>> actions);
  // Runs the actions side by side; done when the longest is.
  static RefPtr<Action> spawn(std::vector<RefPtr<Action>> actions);
  // Starts the action again each time it ends; an action with no length runs once a step.
  static RefPtr<Action> repeatForever(const RefPtr<Action>& action);
  // The card-flip turn: the picture turns about its vertical axis; z angle from `angleZ` by
  // `deltaAngleZ`; at 90 and 270 degrees the picture is edge-on. It sets the node's
  // orbitAngle; the radius and the x angle change nothing on a flat picture.
  static RefPtr<Action> orbitCamera(float duration, float radius, float deltaRadius, float angleZ,
                                    float deltaAngleZ, float angleX, float deltaAngleX);
};

}  // namespace engine
