/*
 * Reads stretches of a board from the store and numbers them. The store supplies entries in board
 * order without usable ranks; rank() then fills these in from two counts, so a stretch from the
 * middle is numbered without loading what lies above it.
 */
#include "server/Boards.h"

#include "server/UtcTime.h"

namespace scores {

std::vector<BoardEntry> Boards::top(const std::string& board, int limit) {
  auto entries = store_.top(board, limit);
  rank(entries, 0, 1);
  return entries;
}

std::optional<Boards::Around> Boards::around(const std::string& board, const std::string& player,
                                             int each) {
  const auto best = store_.best(board, player);
  if (!best) return std::nullopt;
  Around around;
  around.run = best->run;
  around.entries = store_.before(board, *best, each);
  around.entries.push_back(*best);
  const auto after = store_.after(board, *best, each);
  around.entries.insert(around.entries.end(), after.begin(), after.end());
  const BoardEntry& first = around.entries.front();
  // With 3 higher scores and 2 equal ones posted earlier, the first entry stands at position 5
  // with rank 4; if the next score is lower, it gets 5 + 1 + 1 = 7.
  const int64_t above = store_.countAbove(board, first.score);
  rank(around.entries, above + store_.countTiedBefore(board, first.score, first.run), above + 1);
  for (const BoardEntry& entry : around.entries)
    if (entry.run == best->run) around.rank = entry.rank;
  return around;
}

int64_t Boards::rankOf(const std::string& board, int score) {
  // Equal scores are not counted, so a tie shares its rank, and a score nobody beats gets 1.
  return store_.countAbove(board, score) + 1;
}

void Boards::rank(std::vector<BoardEntry>& entries, int64_t position, int64_t firstRank) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i == 0)
      entries[i].rank = firstRank;
    else if (entries[i].score == entries[i - 1].score)
      entries[i].rank = entries[i - 1].rank;
    else
      // Every entry above this one on the board has a higher score.
      entries[i].rank = position + static_cast<int64_t>(i) + 1;
  }
}

nlohmann::json Boards::json(const std::vector<BoardEntry>& entries) {
  nlohmann::json list = nlohmann::json::array();
  for (const BoardEntry& e : entries)
    list.push_back({{"rank", e.rank},
                    {"name", e.name},
                    {"score", e.score},
                    {"coins", e.coins},
                    {"run", e.run},
                    {"at", UtcTime::text(e.at)}});
  return list;
}

}  // namespace scores
