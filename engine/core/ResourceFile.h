#pragma once
// Reading whole files the game is handed (assets, recordings) and naming files beside them.
// Loaders use it so that a missing file is reported the same way everywhere, and so that only
// a regular file of a sane size is ever read: a FIFO or a device in a file's place cannot
// block the game, and /dev/zero cannot fill its memory.

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

struct ResourceFile {
  // The most a file read whole may hold. The largest asset is a few MiB.
  static constexpr size_t kMaxBytes = size_t{64} << 20;

  // `file` under `folder` (a file given with an absolute path stays as it is).
  static std::string join(const std::string& folder, const std::string& file);
  // The file `name` in the same folder as `file` ("fonts/a.fnt", "a.png" -> "fonts/a.png").
  static std::string sibling(const std::string& file, const std::string& name);
  // The whole file; on failure nothing, and `error` says why: it cannot be opened, it is not
  // a regular file, or it holds more than `limit` bytes (refused before any is read).
  static std::optional<std::string> read(const std::string& path, std::string& error,
                                         size_t limit = kMaxBytes);
  // At most `limit` bytes from the open file `fd` appended to `text`; false on a read error
  // (errno says why).
  static bool readAtMost(int fd, size_t limit, std::string& text);
};

}  // namespace engine
