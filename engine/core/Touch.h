#pragma once
// One finger (or the mouse) in design coordinates.

#include "engine/core/Geometry.h"

namespace engine {

struct Touch {
  int id = 0;
  Vec2 location;  // where it is now
  Vec2 previous;  // where it was at the last event
  Vec2 start;     // where it went down
};

// A receiver of targeted touches. The dispatcher offers each new touch to the handlers in
// priority order (lower first; equal priorities: the one registered later first). A handler
// that returns true from touchBegan gets that touch's moves, end and cancel; if it swallows,
// no handler after it sees the touch at all.
class TouchHandler {
 public:
  virtual ~TouchHandler() = default;
  virtual bool touchBegan(const Touch& touch) = 0;
  virtual void touchMoved(const Touch&) {}
  virtual void touchEnded(const Touch&) {}
  virtual void touchCancelled(const Touch& touch) { touchEnded(touch); }
};

}  // namespace engine
