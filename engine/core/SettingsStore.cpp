#include "engine/core/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/core/DurableFile.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceFile.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.json";

std::string systemError() {
  return std::strerror(errno);
}

bool isInt32(const nlohmann::json& v) {
  if (v.is_number_unsigned())
    return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  if (!v.is_number_integer()) return false;
  const auto n = v.get<int64_t>();
  return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

bool isFloat(const nlohmann::json& v) {
  if (!v.is_number()) return false;
  const auto d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

bool isBool(const nlohmann::json& v) {
  return v.is_boolean();
}

bool isText(const nlohmann::json& v) {
  return v.is_string();
}

// What a mistyped value is, for the log: numbers and switches as they stand, text and
// containers by kind only (their contents may be long or not printable).
std::string describe(const nlohmann::json& v) {
  if (v.is_number() || v.is_boolean() || v.is_null()) return v.dump();
  if (v.is_string()) return "a string";
  return v.is_object() ? "an object" : "an array";
}

}  // namespace

SettingsStore::SettingsStore(std::string folder, Log& log, Tell tell)
    : folder_(std::move(folder)), log_(log), tell_(std::move(tell)), file_(folder_, kFileName) {
  load();
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory(nlohmann::json contents, Log& log) {
  auto store = std::make_unique<SettingsStore>("", log);
  if (contents.is_object()) store->values_ = std::move(contents);
  return store;
}

SettingsStore::~SettingsStore() {
  if (dirty_) flush();
}

std::string SettingsStore::path() const {
  return file_.path();
}

std::optional<nlohmann::json> SettingsStore::parseContents(std::string_view text,
                                                           std::string& error) {
  if (text.size() > kMaxFileBytes) {
    error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    return std::nullopt;
  }
  auto parsed = JsonText::parse(text, error, kMaxDepth);
  if (!parsed) return std::nullopt;
  if (!parsed->is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  return parsed;
}

void SettingsStore::load() {
  if (folder_.empty()) {
    // The host has said why in its own words; the player hears it here.
    writable_ = false;
    if (tell_) tell_(kNoFolderNotice);
    return;
  }
  file_.removeLeftovers();
  const std::string file = path();
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;  // a fresh installation
    return playInMemory("cannot look at it (" + systemError() + ")");
  }
  // A FIFO would block the start and a device may never end: only a plain file is a store.
  if (!S_ISREG(info.st_mode))
    return keepAside(S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file");
  // Non-blocking, so that a FIFO put in its place since the check cannot hang the start either.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return playInMemory("cannot open it (" + systemError() + ")");
  std::string text;
  const bool read = ResourceFile::readAtMost(fd, kMaxFileBytes + 1, text);
  const std::string readError = read ? "" : systemError();
  ::close(fd);
  if (!read) return playInMemory("cannot read it (" + readError + ")");
  std::string error;
  auto parsed = parseContents(text, error);
  if (!parsed) return keepAside(error);
  values_ = std::move(*parsed);
}

void SettingsStore::playInMemory(const std::string& reason) {
  writable_ = false;
  log_.error("settings: " + path() + ": " + reason +
             "; playing on defaults, nothing is saved this session");
  if (tell_) tell_(kUnreadableNotice);
}

void SettingsStore::keepAside(const std::string& reason) {
  // Never overwrite an earlier kept file: two bad starts in one second get distinct names.
  const std::string base = path() + ".corrupt-" + std::to_string(std::time(nullptr));
  std::string aside = base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  // What cannot be kept aside is not written over either.
  if (std::rename(path().c_str(), aside.c_str()) != 0)
    return playInMemory(reason + "; could not keep it aside (" + systemError() + ")");
  log_.warn("settings: " + path() + ": " + reason + "; kept as " + aside +
            ", starting from defaults");
  if (tell_) tell_(kDamagedNotice);
}

const nlohmann::json* SettingsStore::typed(const std::string& key,
                                           bool (*fits)(const nlohmann::json&),
                                           const char* wanted) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (fits(*it)) return &*it;
  if (mistypedReported_.insert(key).second)
    log_.warn("settings: " + path() + ": \"" + key + "\" holds " + describe(*it) + ", not " +
              wanted + "; reading the default");
  return nullptr;
}

bool SettingsStore::boolValue(const std::string& key, bool fallback) const {
  const auto* v = typed(key, isBool, "true or false");
  return v ? v->get<bool>() : fallback;
}

int32_t SettingsStore::intValue(const std::string& key, int32_t fallback) const {
  const auto* v = typed(key, isInt32, "a whole number within 32 bits");
  return v ? static_cast<int32_t>(v->get<int64_t>()) : fallback;
}

float SettingsStore::floatValue(const std::string& key, float fallback) const {
  const auto* v = typed(key, isFloat, "a number within the float range");
  return v ? static_cast<float>(v->get<double>()) : fallback;
}

std::string SettingsStore::textValue(const std::string& key, const std::string& fallback) const {
  const auto* v = typed(key, isText, "text");
  return v ? v->get<std::string>() : fallback;
}

void SettingsStore::setBool(const std::string& key, bool v) {
  values_[key] = v;
  dirty_ = true;
}

void SettingsStore::setInt(const std::string& key, int32_t v) {
  values_[key] = v;
  dirty_ = true;
}

void SettingsStore::setFloat(const std::string& key, float v) {
  values_[key] = v;
  dirty_ = true;
}

void SettingsStore::setText(const std::string& key, const std::string& v) {
  values_[key] = v;
  dirty_ = true;
}

bool SettingsStore::contains(const std::string& key) const {
  return values_.contains(key);
}

bool SettingsStore::flush() {
  if (!writable_) return false;
  // Text that is not UTF-8 is written with replacement characters rather than refused.
  const std::string text =
      values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  std::string error;
  if (!file_.replace(text, error)) {
    // Without an error the flush was stopped on purpose, as a crash would stop it.
    if (!error.empty()) saveFailed(error);
    return false;
  }
  dirty_ = false;
  if (failing_) {
    log_.info("settings: " + path() + ": saved again");
    if (tell_) tell_(kSavedAgainNotice);
  }
  failing_ = false;
  ++flushes_;
  if (afterFlush_) afterFlush_();
  return true;
}

void SettingsStore::saveFailed(const std::string& error) {
  // A full disk fails every flush: say so once, not at every coin.
  if (failing_) return;
  failing_ = true;
  struct stat info {};
  const bool saved = ::stat(path().c_str(), &info) == 0 && S_ISREG(info.st_mode);
  log_.error("settings: " + path() + ": " + error + "; " +
             (saved ? "the saved file stays as it was" : "nothing is saved yet") +
             ", and the game tries again at each save");
  if (tell_) tell_(kCannotSaveNotice);
}

}  // namespace engine
