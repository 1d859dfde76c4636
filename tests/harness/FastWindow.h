#pragma once
// A small real window (240 x 160 points) whose clock follows its drawn frames: the windowed
// code path, stepping as fast as it can draw instead of in real time.

#include <memory>
#include <string>

#include "engine/backend/SdlBackend.h"

struct FastWindow {
  // Empty, with `error` saying why, when there is no display.
  static std::unique_ptr<engine::SdlBackend> open(std::string& error);
};
