#pragma once
// A deterministic crowd of moving sprites in the 960 x 640 design space: where each one is,
// which atlas cell it shows and how it turns. Both sides of a comparison draw the same field.

#include <cstdint>
#include <vector>

struct FieldSprite {
  float x = 0, y = 0;    // design coordinates of the centre
  float vx = 0, vy = 0;  // design pixels per frame
  float angle = 0;       // degrees
  float spin = 0;        // degrees per frame
  int cell = 0;
};

class SpriteField {
 public:
  static constexpr float kWidth = 960, kHeight = 640;
  // Turning sprites spin as they move; upright ones only move.
  SpriteField(int count, bool turning, uint32_t seed = 7);
  // One frame of motion: every sprite moves and turns, bouncing off the edges.
  void advance();
  const std::vector<FieldSprite>& sprites() const { return sprites_; }

 private:
  std::vector<FieldSprite> sprites_;
};
