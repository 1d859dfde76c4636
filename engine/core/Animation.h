#pragma once
// A sprite-document animation: frames of atlas rectangles with their times. Either loops or
// holds its last frame after one pass.

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Texture.h"

namespace engine {

struct AnimationFrame {
  RefPtr<Texture> texture;
  Rect rect;    // on the atlas, origin top-left
  Vec2 anchor;  // of the sprite
  float seconds = 0;
};

class Animation : public Ref {
 public:
  Animation(std::string name, std::vector<AnimationFrame> frames, bool loop);
  const std::string& name() const { return name_; }
  const std::vector<AnimationFrame>& frames() const { return frames_; }
  bool loops() const { return loop_; }
  float duration() const { return duration_; }  // one pass
  // The frame showing `t` seconds after the start (looping or holding the last).
  int frameAt(float t) const;

 private:
  std::string name_;
  std::vector<AnimationFrame> frames_;
  bool loop_;
  float duration_ = 0;
};

}  // namespace engine
