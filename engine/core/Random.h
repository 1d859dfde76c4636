#pragma once
// A source of uniform 32-bit draws; uniform(n) is a draw modulo n. The engine keeps two: the
// game's own (every rule of play draws from it; seeded from the clock unless a seed or a
// scripted list of draws is given: tests, --seed) and one for looks only (particles).

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
 public:
  Random();
  void seed(uint64_t s);
  // The next draws come from this list (in order), then the generator takes over again.
  void script(std::initializer_list<uint32_t> draws);
  void script(const std::deque<uint32_t>& draws);
  uint32_t next();
  int uniform(int n);  // [0, n); 0 when n <= 0
  size_t scriptedLeft() const { return scripted_.size(); }
  // The seed of the draws since the last seed (a clock's reading when none was given).
  uint64_t lastSeed() const { return seed_; }
  // Draws taken since the last seed: two runs that drew differently have parted ways.
  uint64_t drawCount() const { return draws_; }

 private:
  std::mt19937 gen_;
  std::deque<uint32_t> scripted_;
  uint64_t draws_ = 0;
  uint64_t seed_ = 0;
};

}  // namespace engine
