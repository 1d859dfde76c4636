#include "engine/core/Random.h"

#include <ctime>

namespace engine {

Random::Random() {
  seed(static_cast<uint64_t>(std::time(nullptr)));
}

void Random::seed(uint64_t s) {
  // Both halves of the seed count, so seeds that differ only above bit 31 differ in play.
  std::seed_seq sequence{static_cast<uint32_t>(s), static_cast<uint32_t>(s >> 32)};
  gen_.seed(sequence);
  seed_ = s;
  scripted_.clear();
  draws_ = 0;
}

void Random::script(std::initializer_list<uint32_t> draws) {
  scripted_.insert(scripted_.end(), draws.begin(), draws.end());
}

void Random::script(const std::deque<uint32_t>& draws) {
  scripted_.insert(scripted_.end(), draws.begin(), draws.end());
}

uint32_t Random::next() {
  ++draws_;
  if (scripted_.empty()) return static_cast<uint32_t>(gen_());
  const uint32_t draw = scripted_.front();
  scripted_.pop_front();
  return draw;
}

int Random::uniform(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(next() % static_cast<uint32_t>(n));
}

}  // namespace engine
