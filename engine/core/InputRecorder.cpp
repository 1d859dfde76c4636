/*
 * Appends a run's events to a file descriptor that stays open from open() until finish(), a failed
 * write or the destructor. A descriptor of -1 marks the recording as over, and both write() and
 * sync() then do nothing.
 */
#include "engine/core/InputRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/DurableFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr auto kSyncEvery = std::chrono::seconds(1);

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path,
                                                   const ReplayFile& header, Log& log,
                                                   std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || !DurableFile::writeAll(fd, header.headerText()) || ::fsync(fd) != 0) {
    // Read before the close, which could overwrite errno.
    error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  // A new file's name is kept in its folder, so syncing the file alone does not secure it.
  DurableFile::syncFolder(std::filesystem::path(path).parent_path().string());
  return std::unique_ptr<InputRecorder>(new InputRecorder(fd, path, log));
}

InputRecorder::InputRecorder(int fd, std::string path, Log& log)
    : fd_(fd), path_(std::move(path)), log_(log), lastSync_(std::chrono::steady_clock::now()) {}

InputRecorder::~InputRecorder() {
  if (fd_ < 0) return;
  sync();
  ::close(fd_);
}

void InputRecorder::attach(Engine& engine) {
  // The listener holds a bare `this`, so the recorder must live as long as the engine can dispatch
  // events.
  engine.addInputListener([this](uint64_t step, const InputEvent& event) { record(step, event); });
}

void InputRecorder::record(uint64_t step, const InputEvent& event) {
  if (!ReplayFile::recordable(event)) return;
  write(ReplayFile::eventLine({step, event}));
  // Checked only when an event is recorded; after a quiet stretch the next event syncs at once.
  if (std::chrono::steady_clock::now() - lastSync_ >= kSyncEvery) sync();
}

void InputRecorder::finish(uint64_t steps) {
  write(ReplayFile::endLine(steps));
  // The write just above may have failed and closed the file already.
  if (fd_ < 0) return;
  sync();
  ::close(fd_);
  fd_ = -1;
}

void InputRecorder::write(const std::string& text) {
  if (fd_ < 0) return;
  unsynced_ = true;
  if (DurableFile::writeAll(fd_, text)) return;
  // A full disk must not stop the game: the recording ends here, and says so once.
  log_.error(path_ + ": cannot write the recording (" + std::strerror(errno) + "); it stops here");
  ::close(fd_);
  // Later writes return early, which keeps the error to one message.
  fd_ = -1;
}

void InputRecorder::sync() {
  if (fd_ < 0 || !unsynced_) return;
  ::fdatasync(fd_);
  unsynced_ = false;
  lastSync_ = std::chrono::steady_clock::now();
}

}  // namespace engine
