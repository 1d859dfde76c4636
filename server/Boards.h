#pragma once
// The boards as players read them: entries best first with their ranks, and the stretch of a
// board around a player's best run. Ranks count as arcade tables do: equal scores share a
// rank, the next score down takes the rank after all of them ("1, 2, 2, 4"), and equal scores
// are listed in the order they were posted.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/RunStore.h"

namespace scores {

class Boards {
 public:
  struct Around {
    int64_t rank = 0;  // the player's best run's
    int64_t run = 0;
    std::vector<BoardEntry> entries;
  };

  explicit Boards(RunStore& store) : store_(store) {}
  std::vector<BoardEntry> top(const std::string& board, int limit);
  // The player's best run with up to `each` entries on either side; nothing when the player
  // has no run on the board.
  std::optional<Around> around(const std::string& board, const std::string& player, int each);
  // The rank a score has on the board.
  int64_t rankOf(const std::string& board, int score);

  static nlohmann::json json(const std::vector<BoardEntry>& entries);

 private:
  // Ranks entries that follow each other on the board, the first at `position` (0: the top)
  // with `firstRank`.
  static void rank(std::vector<BoardEntry>& entries, int64_t position, int64_t firstRank);
  RunStore& store_;
};

}  // namespace scores
