#include "engine/core/InputReplayer.h"

#include "engine/core/Engine.h"

namespace engine {

InputReplayer::InputReplayer(ReplayFile file) : file_(std::move(file)) {
  end_ = file_.endStep.value_or(file_.events.empty() ? 1 : file_.events.back().step + 1);
}

void InputReplayer::attach(Engine& engine) {
  engine.setInputFeed([this, &engine](uint64_t step) { feed(engine, step); });
}

void InputReplayer::feed(Engine& engine, uint64_t step) {
  if (step < start_) return;
  step -= start_;
  if (step >= end_) {
    if (endsEngine_) engine.end();
    return;
  }
  // Events of earlier steps cannot be late here: the engine asks for every step in turn.
  while (next_ < file_.events.size() && file_.events[next_].step <= step)
    engine.replayEvent(file_.events[next_++].event);
}

}  // namespace engine
