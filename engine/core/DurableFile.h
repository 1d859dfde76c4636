#pragma once
// The two pieces of a durable write that the settings store and the input recorder share.

#include <string>

namespace engine {

struct DurableFile {
  // Writes all of `text` to the open file `fd` (retrying short writes); false on an error.
  static bool writeAll(int fd, const std::string& text);
  // Syncs a folder, so that a file created or renamed in it is on disk under its name.
  static void syncFolder(const std::string& folder);
};

}  // namespace engine
