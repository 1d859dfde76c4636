#pragma once
// One file written durably: the new text goes to a temp file of a unique name in the same
// folder, is synced, and is renamed over the old file, and then the folder is synced. A crash
// at any moment leaves the old or the new file, never a torn one, and a second writer in the
// same folder can never rename this one's half-written temp file over the file. The static
// pieces are shared with the input recorder.

#include <sys/types.h>

#include <functional>
#include <string>

namespace engine {

class DurableFile {
 public:
  // Test seam: called at each stage of a replace ("temp-written", "temp-synced", "renamed");
  // returning false stops it there, as a crash would.
  using Probe = std::function<bool(const char* stage)>;
  // Test seam: stands in for write(2) on the temp file, e.g. to fail as a full disk does
  // (return -1 and set errno).
  using Writer = std::function<ssize_t(int fd, const char* data, size_t size)>;

  DurableFile(std::string folder, std::string name);
  std::string path() const;
  // Whether `name` is a temp file a replace of this file left behind (cut short by a crash).
  bool isTemp(const std::string& name) const;
  // Removes the temp files that replaces cut short left in the folder.
  void removeLeftovers() const;

  // Puts `text` in the file; false, and `error` says what failed and the system's reason,
  // when it could not (the file is then as it was; a stop by the probe leaves no error).
  bool replace(const std::string& text, std::string& error);

  void setProbe(Probe probe) { probe_ = std::move(probe); }
  void setWriter(Writer writer) { writer_ = std::move(writer); }

  // Writes all of `text` to the open file `fd` (retrying short writes); false on an error.
  static bool writeAll(int fd, const std::string& text);
  // Syncs a folder, so that a file created or renamed in it is on disk under its name.
  static void syncFolder(const std::string& folder);

 private:
  std::string folder_;
  std::string name_;
  Probe probe_;
  Writer writer_;
};

}  // namespace engine
