#pragma once
// A fire-and-forget animated sprite: shows one animation of a sprite document once, then
// takes itself off the screen, so its creator never tracks it. Used for every explosion.

#include <string>

#include "engine/core/Sprite.h"

class Effect : public engine::Sprite {
 public:
  static engine::RefPtr<Effect> create();

  // `body` = sprite `name` of sheet `sheet` of `document`, at (0, 0). Always true.
  virtual bool setUpWith(const std::string& name, const std::string& sheet,
                         const std::string& document);
  // Plays animation `name` of the document once and removes the effect when it ends.
  void goWithAnimationName(const std::string& name);
  // Detaches the effect from its parent.
  void remove();

  engine::RefPtr<engine::Sprite> body;
  std::string document;

 protected:
  Effect() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
};
