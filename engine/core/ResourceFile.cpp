#include "engine/core/ResourceFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::string ResourceFile::join(const std::string& folder, const std::string& file) {
  if (folder.empty() || (!file.empty() && file.front() == '/')) return file;
  if (folder.back() == '/') return folder + file;
  return folder + "/" + file;
}

std::string ResourceFile::sibling(const std::string& file, const std::string& name) {
  const auto slash = file.rfind('/');
  if (slash == std::string::npos) return name;
  return file.substr(0, slash + 1) + name;
}

std::optional<std::string> ResourceFile::read(const std::string& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot open: ") + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read";
    return std::nullopt;
  }
  return std::move(text).str();
}

}  // namespace engine
