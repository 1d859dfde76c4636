#pragma once
// The statistics drawn over the game when asked for: how many quads the last frame drew, in
// how many batches. The label is made the first time it is drawn.

#include "engine/core/Backend.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/TrueTypeLabel.h"

namespace engine {

class FrameStatsLabel {
 public:
  // Queues the label showing `last`; nothing when its font cannot be read.
  void draw(RenderQueue& queue, const FrameStats& last);
  // Lets the label go while the services it was made with still exist.
  void release() { label_ = nullptr; }

 private:
  RefPtr<TrueTypeLabel> label_;
};

}  // namespace engine
