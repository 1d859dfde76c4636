/*
 * Builds a normalized copy of a recording, writes it out as text and hashes that. Only the
 * version, seed, screen and saved state are copied into the header, so any other header field
 * keeps its default and cannot tell two recordings apart.
 */
#include "server/RecordingHash.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace scores {

std::string RecordingHash::of(const engine::ReplayFile& file) {
  engine::ReplayFile unclocked;
  unclocked.version = file.version;
  unclocked.seed = file.seed;
  unclocked.screen = file.screen;
  // The saved state in one spelling: key order and spacing do not make another start.
  const auto store = nlohmann::json::parse(file.store, nullptr, false);
  // A state that does not parse is hashed as it was written.
  unclocked.store = store.is_discarded() ? file.store : store.dump();
  std::string text = unclocked.headerText();
  for (const engine::ReplayEvent& event : file.events) text += engine::ReplayFile::eventLine(event);
  if (file.endStep) text += engine::ReplayFile::endLine(*file.endStep);

  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    char pair[3];
    // Two digits per byte, so 10 becomes "0a" and the length stays fixed.
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

}  // namespace scores
