#include "engine/core/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceFile.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.json";

std::string systemError() {
  return std::strerror(errno);
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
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
  auto parsed = JsonText::parse(text, error);
  if (!parsed) return std::nullopt;
  if (!parsed->is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  return parsed;
}

void SettingsStore::load() {
  const std::string file = path();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;  // a fresh installation
  std::string error;
  const auto text = ResourceFile::read(file, error);
  if (!text) return keepAside(error);
  auto parsed = parseContents(*text, error);
  if (!parsed) return keepAside(error);
  values_ = std::move(*parsed);
}

void SettingsStore::keepAside(const std::string& reason) {
  // Never overwrite an earlier kept file: two bad starts in one second get distinct names.
  const std::string base = path() + ".corrupt-" + std::to_string(std::time(nullptr));
  std::string aside = base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  if (std::rename(path().c_str(), aside.c_str()) != 0) {
    log_.error("settings: " + path() + ": " + reason + "; could not keep it aside (" +
               systemError() + "), starting from defaults");
    return;
  }
  log_.warn("settings: " + path() + ": " + reason + "; kept as " + aside +
            ", starting from defaults");
}

bool SettingsStore::boolValue(const std::string& key, bool fallback) const {
  const auto it = values_.find(key);
  return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

int32_t SettingsStore::intValue(const std::string& key, int32_t fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (it->is_number_unsigned()) {
    const auto v = it->get<uint64_t>();
    return v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(v)
                                                                           : fallback;
  }
  if (it->is_number_integer()) {
    const auto v = it->get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()
               ? static_cast<int32_t>(v)
               : fallback;
  }
  return fallback;
}

float SettingsStore::floatValue(const std::string& key, float fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->is_number()) return fallback;
  const auto v = it->get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return fallback;
  return static_cast<float>(v);
}

std::string SettingsStore::textValue(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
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
  // Text that is not UTF-8 is written with replacement characters rather than refused.
  const std::string text =
      values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!writeDurably(text)) return false;
  dirty_ = false;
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

  const auto fail = [&](const std::string& what) {
    log_.error("settings: " + target + ": " + what + " (" + systemError() +
               "); the old file stays");
    ::unlink(temp.c_str());
    return false;
  };

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + temp);
  if (!writeAll(fd, text)) {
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
  const int dir =
      ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace engine
