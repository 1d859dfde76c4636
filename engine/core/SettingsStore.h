#pragma once
// The persistent key-value store (settings.json in the data folder). Reads take the default
// for an absent key; writes go to memory; flush() writes the whole store durably (DurableFile),
// so a crash leaves the old or the new file, never a torn one. A corrupt file (not a JSON
// object, larger than kMaxFileBytes, nested deeper than kMaxDepth, or not a regular file at
// all) is kept aside as settings.json.corrupt-<time> and the store starts empty. A file that is
// there but cannot be read (permissions, an I/O error) is never moved nor replaced: the store
// then plays on defaults in memory and writes nothing; so it does without a folder at all.
// Whatever costs the player progress is told to them once, through `tell`: a damaged file, a
// session that will not be kept, saves that fail (and that they work again).

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/DurableFile.h"

namespace engine {

class Log;

class SettingsStore {
 public:
  // A real store is a flat object of a dozen scalars, under 1 KiB.
  static constexpr size_t kMaxFileBytes = 1 << 20;
  static constexpr int kMaxDepth = 8;

  // What the player is told.
  static constexpr const char* kDamagedNotice =
      "Your saved progress was damaged: the game starts afresh.";
  static constexpr const char* kUnreadableNotice =
      "Your saved progress cannot be read: this session will not be kept.";
  static constexpr const char* kNoFolderNotice =
      "There is no folder to save in: progress will not be kept.";
  static constexpr const char* kCannotSaveNotice = "Progress can't be saved right now.";
  static constexpr const char* kSavedAgainNotice = "Progress is saved again.";

  using Tell = std::function<void(const std::string& notice)>;
  // An empty `folder`: there is none (the host could not make one), and nothing is saved.
  SettingsStore(std::string folder, Log& log, Tell tell = {});
  ~SettingsStore();  // flushes unsaved changes
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A value of another type than asked for reads as the fallback, and the first such read of
  // a key logs one line naming it; a float read also takes a stored whole number.
  bool boolValue(const std::string& key, bool fallback) const;
  int32_t intValue(const std::string& key, int32_t fallback) const;
  float floatValue(const std::string& key, float fallback) const;
  std::string textValue(const std::string& key, const std::string& fallback) const;
  void setBool(const std::string& key, bool v);
  void setInt(const std::string& key, int32_t v);
  void setFloat(const std::string& key, float v);
  void setText(const std::string& key, const std::string& v);
  bool contains(const std::string& key) const;
  // Returns false when the file could not be written (the old file then stays) or when the
  // store plays in memory only. A failure is logged and told once, until a flush succeeds
  // again; every flush tries anew.
  bool flush();
  // Something was written since the last flush that succeeded.
  bool unsaved() const { return dirty_; }
  // False when the file on disk could not be read: nothing is written this session.
  bool writesToDisk() const { return writable_; }
  int flushCount() const { return flushes_; }
  const nlohmann::json& contents() const { return values_; }
  std::string path() const;

  // The store's contents from the text of a settings file (a JSON object); on failure nothing,
  // and `error` says why. Pure: no file, no log.
  static std::optional<nlohmann::json> parseContents(std::string_view text, std::string& error);

  // Called after each successful flush, e.g. to carry the file on to a browser's storage.
  void setAfterFlush(std::function<void()> fn) { afterFlush_ = std::move(fn); }

  // Test seams: a probe called at each stage of a flush, which can stop it there as a crash
  // would; a stand-in for the writes to the disk, which can fail as a full disk does.
  void setFlushProbe(DurableFile::Probe probe) { file_.setProbe(std::move(probe)); }
  void setFlushWriter(DurableFile::Writer writer) { file_.setWriter(std::move(writer)); }

 private:
  void load();
  // Temp files of flushes a crash cut short.
  void removeLeftovers();
  void keepAside(const std::string& reason);
  void playInMemory(const std::string& reason);
  // The stored value of `key` when it has the asked-for type; otherwise nothing (and a key
  // holding another type is reported once).
  const nlohmann::json* typed(const std::string& key, bool (*fits)(const nlohmann::json&),
                              const char* wanted) const;
  void saveFailed(const std::string& error);
  std::string folder_;
  Log& log_;
  Tell tell_;
  DurableFile file_;
  nlohmann::json values_ = nlohmann::json::object();
  bool dirty_ = false;
  bool writable_ = true;
  bool failing_ = false;  // the last flush failed, and that was told
  mutable std::set<std::string> mistypedReported_;
  int flushes_ = 0;
  std::function<void()> afterFlush_;
};

}  // namespace engine
