#include "engine/core/DurableFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/ResourceFile.h"

namespace engine {

namespace {

constexpr const char* kTempMark = ".tmp-";

bool writeAllWith(int fd, const std::string& text, const DurableFile::Writer& writer) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = writer ? writer(fd, text.data() + done, text.size() - done)
                             : ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

DurableFile::DurableFile(std::string folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

std::string DurableFile::path() const {
  return ResourceFile::join(folder_, name_);
}

bool DurableFile::isTemp(const std::string& name) const {
  // Also the one fixed temp name that earlier versions of the game used.
  return name.starts_with(name_ + ".tmp");
}

bool DurableFile::replace(const std::string& text, std::string& error) {
  const auto probe = [this](const char* stage) { return !probe_ || probe_(stage); };
  const std::string target = path();
  std::string temp = target + kTempMark + "XXXXXX";
  // A name nobody else has: another copy's half-written temp file, or a crash's, is never
  // taken for ours.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot create a temp file in " + (folder_.empty() ? std::string(".") : folder_) +
            " (" + std::strerror(errno) + ")";
    return false;
  }
  // A failure takes its temp file away; a stop by the probe leaves it, as a crash would.
  const auto fail = [&](const std::string& what, bool open) {
    error = what + " (" + std::strerror(errno) + ")";
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  if (!writeAllWith(fd, text, writer_)) return fail("cannot write " + temp, true);
  if (!probe("temp-written")) {
    ::close(fd);
    return false;
  }
  if (::fsync(fd) != 0) return fail("cannot sync " + temp, true);
  if (::close(fd) != 0) return fail("cannot close " + temp, false);
  if (!probe("temp-synced")) return false;
  if (std::rename(temp.c_str(), target.c_str()) != 0)
    return fail("cannot rename " + temp + " over the file", false);
  if (!probe("renamed")) return false;
  // The rename itself is only durable once the folder's entry is on disk.
  syncFolder(folder_);
  return true;
}

bool DurableFile::writeAll(int fd, const std::string& text) {
  return writeAllWith(fd, text, {});
}

void DurableFile::syncFolder(const std::string& folder) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

void DurableFile::removeLeftovers() const {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    std::error_code ignored;
    if (isTemp(entry.path().filename().string())) std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace engine
