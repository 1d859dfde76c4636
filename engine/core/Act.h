#pragma once
// Factories of every action the game uses. Durations are in seconds, distances in design
// pixels, angles in degrees (positive = clockwise). "By" actions are relative to where the
// node is when the action starts; "To" actions end at an absolute value.

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

struct Act {
  static RefPtr<Action> moveTo(float duration, Vec2 to);
  static RefPtr<Action> moveBy(float duration, Vec2 delta);
  // `jumps` hops of `height` while moving by `delta`.
  static RefPtr<Action> jumpBy(float duration, Vec2 delta, float height, int jumps);
  static RefPtr<Action> scaleTo(float duration, float scale);
  static RefPtr<Action> scaleTo(float duration, float scaleX, float scaleY);
  static RefPtr<Action> rotateBy(float duration, float degrees);
  static RefPtr<Action> fadeIn(float duration);   // opacity 0 -> 255
  static RefPtr<Action> fadeOut(float duration);  // opacity 255 -> 0
  static RefPtr<Action> fadeTo(float duration, uint8_t opacity);  // from the current opacity
  // Toggles visibility `times` times over `duration`, then restores the visibility it had.
  static RefPtr<Action> blink(float duration, int times);
  static RefPtr<Action> delay(float duration);
  static RefPtr<Action> callback(std::function<void()> fn);
  static RefPtr<Action> show();
  static RefPtr<Action> hide();
  // Detaches the node from its parent (with cleanup).
  static RefPtr<Action> removeSelf();
  static RefPtr<Action> sequence(std::vector<RefPtr<Action>> actions);
  // Runs the actions side by side; done when the longest is.
  static RefPtr<Action> spawn(std::vector<RefPtr<Action>> actions);
  static RefPtr<Action> repeatForever(const RefPtr<Action>& action);
  // The card-flip turn: the picture turns about its vertical axis; z angle from `angleZ` by
  // `deltaAngleZ`; at 90 and 270 degrees the picture is edge-on.
  static RefPtr<Action> orbitCamera(float duration, float radius, float deltaRadius, float angleZ,
                                    float deltaAngleZ, float angleX, float deltaAngleX);
};

}  // namespace engine
