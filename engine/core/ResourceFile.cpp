/*
 * Reads a regular file whole into a string, and builds paths purely as text, without looking at
 * the disk. read() opens first and then asks fstat() about the open descriptor, so the kind and
 * size it judges belong to the very file it reads, even if the path is replaced meanwhile.
 */
#include "engine/core/ResourceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string mebibytes(size_t bytes) {
  return std::to_string(bytes >> 20) + " MiB";
}

}  // namespace

std::string ResourceFile::join(const std::string& folder, const std::string& file) {
  // An empty folder must not reach the last line: "a.png" would become "/a.png", a path from the
  // root.
  if (folder.empty() || (!file.empty() && file.front() == '/')) return file;
  if (folder.back() == '/') return folder + file;
  return folder + "/" + file;
}

std::string ResourceFile::sibling(const std::string& file, const std::string& name) {
  const auto slash = file.rfind('/');
  if (slash == std::string::npos) return name;
  return file.substr(0, slash + 1) + name;
}

// One read() may return less than asked for, so it repeats until limit bytes or the end of the
// file. After an error, text keeps what was already appended.
bool ResourceFile::readAtMost(int fd, size_t limit, std::string& text) {
  std::array<char, 64 * 1024> buffer;
  for (size_t got = 0; got < limit;) {
    const ssize_t n = ::read(fd, buffer.data(), std::min(buffer.size(), limit - got));
    // A signal interrupted the call before any byte came; it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    text.append(buffer.data(), static_cast<size_t>(n));
    got += static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> ResourceFile::read(const std::string& path, std::string& error,
                                              size_t limit) {
  // Opening without blocking: a FIFO would otherwise wait for a writer that never comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot open: ") + std::strerror(errno);
    return std::nullopt;
  }
  // Each branch below only sets error or text, so all of them reach the one close().
  struct stat info {};
  std::optional<std::string> text;
  if (::fstat(fd, &info) != 0) {
    error = std::string("cannot open: ") + std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    error = "is a folder, not a file";
  } else if (!S_ISREG(info.st_mode)) {
    error = "is not a regular file";
  } else if (static_cast<uint64_t>(info.st_size) > limit) {
    error = "is larger than " + mebibytes(limit);
  } else {
    text.emplace();
    text->reserve(static_cast<size_t>(info.st_size));
    // One byte past the limit tells a file that grew since it was looked at.
    if (!readAtMost(fd, limit + 1, *text)) {
      error = std::string("cannot read: ") + std::strerror(errno);
      text.reset();
    } else if (text->size() > limit) {
      error = "is larger than " + mebibytes(limit);
      text.reset();
    }
  }
  ::close(fd);
  return text;
}

}  // namespace engine
