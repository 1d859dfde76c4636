#pragma once
// Base of what the scheduler steps (actions and timers): where the object stands in the
// scheduler's ordered lists. Only ScheduleList touches these flags.

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class ScheduleList;

class Scheduled : public Ref {
 private:
  template <class T>
  friend class ScheduleList;
  bool live_ = false;    // stepped from the next walk on
  bool listed_ = false;  // present in a list (maybe no longer live, until the list compacts)
};

}  // namespace engine
