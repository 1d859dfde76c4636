/*
 * Scatters sprites from a seeded generator and moves them a frame at a time, so the same arguments
 * repeat the same field.
 */
#include "SpriteField.h"

#include <random>

#include "BenchAtlas.h"

SpriteField::SpriteField(int count, bool turning, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  sprites_.resize(static_cast<size_t>(count));
  for (FieldSprite& s : sprites_) {
    s.x = unit(gen) * kWidth;
    s.y = unit(gen) * kHeight;
    s.vx = unit(gen) * 4 - 2;
    s.vy = unit(gen) * 4 - 2;
    s.angle = turning ? unit(gen) * 360 : 0;
    s.spin = turning ? unit(gen) * 6 - 3 : 0;
    s.cell = static_cast<int>(gen() % BenchAtlas::kCells);
  }
}

void SpriteField::advance() {
  for (FieldSprite& s : sprites_) {
    s.x += s.vx;
    s.y += s.vy;
    // The bounce follows the step: x 959 with vx 2 reaches 961, then heads back to 959.
    if (s.x < 0 || s.x > kWidth) s.vx = -s.vx;
    if (s.y < 0 || s.y > kHeight) s.vy = -s.vy;
    s.angle += s.spin;
  }
}
