#include "server/RecordingCheck.h"

#include <array>

#include "server/SavedStateCheck.h"

namespace scores {

namespace {

// The run screens by stage number, as --start names them.
constexpr std::array<const char*, 3> kRunScreens{"run", "videvo", "vedu"};
// A reason quotes at most this much of what the parser says about the text.
constexpr size_t kMostQuoted = 120;

// The stage a run screen plays (1 Vivo, 2 Videvo, 3 Vedu); 0 for any other screen.
int stageOf(const std::string& screen) {
  for (size_t i = 0; i < kRunScreens.size(); ++i)
    if (screen == kRunScreens[i]) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

std::optional<engine::ReplayFile> RecordingCheck::read(std::string_view text, int claimedStage,
                                                       std::string& reason) {
  std::string error, warning;
  auto file = engine::ReplayFile::parse(text, error, warning);
  if (!file) {
    reason = "the recording cannot be read: " + error.substr(0, kMostQuoted);
    return std::nullopt;
  }
  if (file->version != KORVATH_VERSION) {
    reason = "the recording was made by version " + file->version.substr(0, kMostQuoted) +
             "; this service verifies version " KORVATH_VERSION;
  } else if (stageOf(file->screen) == 0) {
    reason = "the recording does not start on a run screen";
  } else if (stageOf(file->screen) != claimedStage) {
    reason = "the recording plays stage " + std::to_string(stageOf(file->screen)) +
             ", not the claimed stage";
  } else if (!file->endStep) {
    reason = "the recording is cut short (it has no end line)";
  } else if (auto key = SavedStateCheck::unreachableKey(
                 nlohmann::json::parse(file->store, nullptr, false))) {
    reason = "the recording starts from a saved state the game cannot reach (" + *key + ")";
  }
  if (!reason.empty()) return std::nullopt;
  return file;
}

}  // namespace scores
