#pragma once
// Reading whole asset files and naming files beside them. Loaders use it so that a missing
// file is reported the same way everywhere.

#include <optional>
#include <string>

namespace engine {

struct ResourceFile {
  // `file` under `folder` (a file given with an absolute path stays as it is).
  static std::string join(const std::string& folder, const std::string& file);
  // The file `name` in the same folder as `file` ("fonts/a.fnt", "a.png" -> "fonts/a.png").
  static std::string sibling(const std::string& file, const std::string& name);
  // The whole file; on failure nothing, and `error` says why.
  static std::optional<std::string> read(const std::string& path, std::string& error);
};

}  // namespace engine
