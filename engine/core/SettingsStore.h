#pragma once
// The persistent key-value store (settings.json in the data folder). Reads take the default
// for an absent key; writes go to memory; flush() writes the whole store durably (temp file,
// fsync, rename, fsync of the folder), so a crash leaves the old or the new file, never a torn
// one. A corrupt file is kept aside as settings.json.corrupt-<time> and the store starts empty.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Log;

class SettingsStore {
 public:
  SettingsStore(std::string folder, Log& log);
  ~SettingsStore();  // flushes unsaved changes
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A value of another type than asked for reads as the fallback; a float read also takes a
  // stored whole number.
  bool boolValue(const std::string& key, bool fallback) const;
  int32_t intValue(const std::string& key, int32_t fallback) const;
  float floatValue(const std::string& key, float fallback) const;
  std::string textValue(const std::string& key, const std::string& fallback) const;
  void setBool(const std::string& key, bool v);
  void setInt(const std::string& key, int32_t v);
  void setFloat(const std::string& key, float v);
  void setText(const std::string& key, const std::string& v);
  bool contains(const std::string& key) const;
  // Returns false (and logs) when the file could not be written; the old file then stays.
  bool flush();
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
  bool writeDurably(const std::string& text);
  std::string folder_;
  Log& log_;
  nlohmann::json values_ = nlohmann::json::object();
  bool dirty_ = false;
  int flushes_ = 0;
  std::function<bool(const char*)> probe_;
  std::function<void()> afterFlush_;
};

}  // namespace engine
