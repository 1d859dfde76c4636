/*
 * Hands out the player's id and name from SaveKeys, checking the stored text at each read so that
 * a damaged value is not used as it stands. id() makes, writes and flushes a new id when the
 * stored one fails validId(). name() falls back to a name cut from that id when cleaned() leaves
 * nothing.
 */
#include "scores/PlayerIdentity.h"

#include <cctype>
#include <cstdio>
#include <random>

#include "services/SaveKeys.h"

namespace {

bool printable(char c) {
  // A byte above 127 fails here whether char is signed (negative) or unsigned (past '~').
  return c >= ' ' && c <= '~';
}

bool validId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

}  // namespace

std::string PlayerIdentity::id() {
  std::string id = SaveKeys::read(SaveKeys::kScorePlayer);
  if (validId(id)) return id;
  // Not the game's random source: making an id must not change how a run plays.
  std::random_device device;
  // Two draws of eight digits and the closing null fill the 17 bytes.
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", static_cast<unsigned>(device()),
                static_cast<unsigned>(device()));
  id = text;
  SaveKeys::write(SaveKeys::kScorePlayer, id);
  SaveKeys::flush();
  return id;
}

std::string PlayerIdentity::chosenName() {
  return cleaned(SaveKeys::read(SaveKeys::kScoreName));
}

std::string PlayerIdentity::name() {
  const std::string chosen = chosenName();
  return chosen.empty() ? defaultName(id()) : chosen;
}

std::string PlayerIdentity::defaultName(const std::string& id) {
  // Seven characters and at most six make 13, within kMaxName.
  return "Runner-" + id.substr(0, 6);
}

std::string PlayerIdentity::cleaned(const std::string& name) {
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // For "  Al " the ends are 2 and 3, so substr(2, 2) keeps "Al"; inner blanks stay.
  const std::string trimmed = name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (trimmed.size() > kMaxName) return "";
  for (char c : trimmed)
    if (!printable(c)) return "";
  return trimmed;
}

bool PlayerIdentity::choose(const std::string& name) {
  const std::string kept = cleaned(name);
  if (kept.empty()) return false;
  SaveKeys::write(SaveKeys::kScoreName, kept);
  SaveKeys::flush();
  return true;
}
