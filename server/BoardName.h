#pragma once
// The names boards are stored under: a stage's all-time board, and the board of one day's
// daily run.

#include <string>

namespace scores {

struct BoardName {
  static std::string allTime(int stage) { return "all/" + std::to_string(stage); }
  static std::string daily(const std::string& date, int stage) {
    return "daily/" + date + "/" + std::to_string(stage);
  }
};

}  // namespace scores
