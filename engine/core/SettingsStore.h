#pragma once
// The persistent key-value store (settings.json in the data folder). Reads take the default
// for an absent key; writes go to memory; flush() writes the whole store durably (temp file,
// fsync, rename, fsync of the folder), so a crash leaves the old or the new file, never a torn
// one. A corrupt file (not a JSON object, larger than kMaxFileBytes, nested deeper than
// kMaxDepth, or not a regular file at all) is kept aside as settings.json.corrupt-<time> and the
// store starts empty. A file that is there but cannot be read (permissions, an I/O error) is
// never moved nor replaced: the store then plays on defaults in memory and writes nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Log;

class SettingsStore {
 public:
  // A real store is a flat object of a dozen scalars, under 1 KiB.
  static constexpr size_t kMaxFileBytes = 1 << 20;
  static constexpr int kMaxDepth = 8;

  SettingsStore(std::string folder, Log& log);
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
  // store plays in memory only. A failure is logged once, until a flush succeeds again.
  bool flush();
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

  // Test seam: called at each stage of a flush ("temp-written", "temp-synced", "renamed");
  // returning false aborts the flush there, as a crash would.
  void setFlushProbe(std::function<bool(const char* stage)> probe) { probe_ = std::move(probe); }

 private:
  void load();
  void keepAside(const std::string& reason);
  void playInMemory(const std::string& reason);
  // The stored value of `key` when it has the asked-for type; otherwise nothing (and a key
  // holding another type is reported once).
  const nlohmann::json* typed(const std::string& key, bool (*fits)(const nlohmann::json&),
                              const char* wanted) const;
  bool writeDurably(const std::string& text);
  std::string folder_;
  Log& log_;
  nlohmann::json values_ = nlohmann::json::object();
  bool dirty_ = false;
  bool writable_ = true;
  bool failureReported_ = false;
  mutable std::set<std::string> mistypedReported_;
  int flushes_ = 0;
  std::function<bool(const char*)> probe_;
  std::function<void()> afterFlush_;
};

}  // namespace engine
