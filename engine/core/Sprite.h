#pragma once
// A node that shows a picture: a whole file from the texture cache, or a rectangle of an
// atlas (a sprite-document frame). A sprite can also play a sprite-document animation, which
// is separate from its actions: stopAllActions() does not stop it.

#include <string>

#include "engine/core/Animation.h"
#include "engine/core/Node.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Texture.h"

namespace engine {

class Sprite : public Node {
 public:
  // A sprite with no picture (actors hang their visible body under one).
  static RefPtr<Sprite> create();
  // The whole picture `file` (a missing file shows a placeholder and logs once).
  static RefPtr<Sprite> create(const std::string& file);
  // `rect` in the texture's pixels, origin at the picture's top-left.
  static RefPtr<Sprite> create(const RefPtr<Texture>& texture, Rect rect);

  ~Sprite() override;
  bool init() override;
  bool initWithFile(const std::string& file);
  bool initWithTexture(const RefPtr<Texture>& texture, Rect rect);

  // Changes the picture; the content size follows the new rectangle.
  void setTexture(const RefPtr<Texture>& texture, Rect rect);
  void setPicture(const std::string& file);
  Texture* texture() const { return texture_.get(); }
  Rect textureRect() const { return rect_; }
  BlendMode blendMode() const { return blend_; }
  void setBlendMode(BlendMode b) { blend_ = b; }

  // Plays `animation` (replacing any running one) from its first frame, which shows at once.
  // It loops or holds its last frame as the animation says; each frame sets the picture and
  // the anchor. Steps only while the sprite is in the running screen, after the actions.
  void playAnimation(const RefPtr<Animation>& animation);
  // Stops the animation; the frame showing stays.
  void stopAnimation();
  Animation* animation() const { return animation_.get(); }
  void stepAnimation(float dt);  // called by the engine in the action phase

  void onEnter() override;
  void onExit() override;
  void draw(RenderQueue& queue, const Transform& world) override;

 protected:
  Sprite() = default;
  template <class T, class... Args>
  friend RefPtr<T> makeRef(Args&&...);

 private:
  void showFrame(int index);

  RefPtr<Texture> texture_;
  Rect rect_;
  BlendMode blend_ = BlendMode::Alpha;
  RefPtr<Animation> animation_;
  RefPtr<Timer> animationTimer_;  // listed in the scheduler while running and animating
  float animationTime_ = 0;
  int animationFrame_ = -1;
};

}  // namespace engine
