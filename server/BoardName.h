#pragma once
// The names boards are stored under: a stage's all-time board, and the board of one day's
// daily run; runs played below full speed have boards of their own.

#include <string>

namespace scores {

struct BoardName {
  static std::string allTime(int stage, bool assisted) {
    return prefix(assisted) + "all/" + std::to_string(stage);
  }
  static std::string daily(const std::string& date, int stage, bool assisted) {
    return prefix(assisted) + "daily/" + date + "/" + std::to_string(stage);
  }

 private:
  static std::string prefix(bool assisted) { return assisted ? "assisted/" : ""; }
};

}  // namespace scores
