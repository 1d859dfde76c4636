#include "engine/core/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

// At most `limit` bytes of the file; false on a read error (errno says why).
bool readAtMost(int fd, size_t limit, std::string& text) {
  std::array<char, 16 * 1024> buffer;
  while (text.size() < limit) {
    const ssize_t n = ::read(fd, buffer.data(), std::min(buffer.size(), limit - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    text.append(buffer.data(), static_cast<size_t>(n));
  }
  return true;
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

SettingsStore::SettingsStore(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {
  load();
}

SettingsStore::~SettingsStore() {
  if (dirty_) flush();
}

std::string SettingsStore::path() const {
  return ResourceFile::join(folder_, kFileName);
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
  const bool read = readAtMost(fd, kMaxFileBytes + 1, text);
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
  if (!writeDurably(text)) return false;
  dirty_ = false;
  failureReported_ = false;
  ++flushes_;
  if (afterFlush_) afterFlush_();
  return true;
}

bool SettingsStore::writeDurably(const std::string& text) {
  const auto probe = [this](const char* stage) { return !probe_ || probe_(stage); };
  const std::string target = path();
  const std::string temp = target + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);

  // A read-only folder fails every flush: say so once, not at every coin.
  const auto fail = [&](const std::string& what) {
    if (!failureReported_)
      log_.error("settings: " + target + ": " + what + " (" + systemError() +
                 "); the old file stays, and this is not repeated until a save succeeds");
    failureReported_ = true;
    ::unlink(temp.c_str());
    return false;
  };

  // A leftover temp file is ours and stale; making a new one means a FIFO or a link left in its
  // place can neither block the flush nor redirect it.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + temp);
  if (!DurableFile::writeAll(fd, text)) {
    ::close(fd);
    return fail("cannot write " + temp);
  }
  if (!probe("temp-written")) {
    ::close(fd);
    return false;
  }
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("cannot sync " + temp);
  }
  if (::close(fd) != 0) return fail("cannot close " + temp);
  if (!probe("temp-synced")) return false;
  if (std::rename(temp.c_str(), target.c_str()) != 0) return fail("cannot replace the file");
  if (!probe("renamed")) return false;
  // The rename itself is only durable once the folder's entry is on disk.
  DurableFile::syncFolder(folder_);
  return true;
}

}  // namespace engine
