/*
 * Creates the statistics label on demand and queues it with each frame's new numbers; while
 * creation fails, the next draw tries again.
 */
#include "engine/core/FrameStatsLabel.h"

#include <string>

namespace engine {

void FrameStatsLabel::draw(RenderQueue& queue, const FrameStats& last) {
  if (!label_) {
    label_ = TrueTypeLabel::create("", "fonts/Arial-Bold.ttf", 18);
    if (label_) {
      label_->setAnchor({0, 0});
      label_->setPosition(6, 6);
    }
  }
  if (label_) {
    label_->setText("quads " + std::to_string(last.quads) + "  batches " +
                    std::to_string(last.batches));
    label_->visit(queue, Transform::identity());
  }
}

}  // namespace engine
