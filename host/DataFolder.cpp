#include "host/DataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace {

// An environment variable that names an absolute path; the XDG rules say to ignore a relative
// one, which would mean a different folder in every working directory.
std::string absolutePath(const char* variable) {
  const char* value = std::getenv(variable);
  return value && value[0] == '/' ? value : "";
}

}  // namespace

std::string DataFolder::usersFolder() {
  std::string base = absolutePath("XDG_DATA_HOME");
  if (base.empty()) {
    const std::string home = absolutePath("HOME");
    if (home.empty()) return "";
    base = home + "/.local/share";
  }
  return (std::filesystem::path(base) / kUnder).string();
}

std::string DataFolder::prepare(const std::string& given, std::string& error) {
  const std::string folder = given.empty() ? usersFolder() : given;
  if (folder.empty()) {
    error = "no folder for the saved settings: neither XDG_DATA_HOME nor HOME names one";
    return "";
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec && !std::filesystem::is_directory(folder, ec) && !ec)
    ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    error = "no folder for the saved settings \"" + folder + "\" (" + ec.message() + ")";
    return "";
  }
  return folder;
}
