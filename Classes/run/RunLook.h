#pragma once
// How the run's nodes are stacked and coloured, for the classes that add to the run scene.

#include "engine/core/Geometry.h"

struct RunLook {
  // Scene z orders.
  static constexpr int kBackgroundZ = 0;
  static constexpr int kWaveLabelZ = 4;
  static constexpr int kFlashZ = 7;
  static constexpr int kPlayLayerZ = 99;
  static constexpr int kHudZ = 999;
  // Play layer z orders.
  static constexpr int kMarkerZ = 2;
  static constexpr int kEnemyZ = 3;
  static constexpr int kShotZ = 4;
  static constexpr int kHeroZ = 5;
  // The bonus game and the result panel, over everything; the panel's buttons over its lines.
  static constexpr int kOverlayZ = 999;
  // Hud layer z orders.
  static constexpr int kStatusZ = 4;
  static constexpr int kMenuZ = 999;

  // The rocket's warning sign, a child of the scene while it blinks.
  static constexpr int kRocketSignTag = 1;

  static constexpr engine::Color3B kRed{255, 0, 0};
  static constexpr engine::Color3B kYellow{255, 255, 0};
};
