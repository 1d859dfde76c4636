/*
 * Maps a request path to a file below one root folder, together with its content type and, where
 * the client accepts one, a compressed copy lying beside it. The constructor resolves the root
 * once, and find checks the path's text before inside resolves it on disk. If the folder doesn't
 * exist, root_ stays empty and find returns nothing for any path.
 */
#include "server/StaticFolder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

namespace scores {

namespace fs = std::filesystem;

namespace {

struct Type {
  const char* extension;
  const char* type;
};

// What the web build holds, with the types a browser needs to stream WebAssembly.
constexpr std::array<Type, 14> kTypes{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".svg", "image/svg+xml"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
    {".mp3", "audio/mpeg"},
}};

// Whether the Accept-Encoding header names `coding` (a q=0 refuses it).
bool accepts(const std::string& header, const std::string& coding) {
  size_t at = 0;
  while (at < header.size()) {
    size_t end = header.find(',', at);
    if (end == std::string::npos) end = header.size();
    std::string item = header.substr(at, end - at);
    at = end + 1;
    const size_t semicolon = item.find(';');
    std::string name = item.substr(0, semicolon);
    // A name of spaces only ends up empty here, since npos erases the whole text.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (name != coding && name != "*") continue;
    if (semicolon == std::string::npos) return true;
    const std::string quality = item.substr(semicolon + 1);
    const size_t q = quality.find("q=");
    // "gzip;q=0.5" parses as 0.5 and is accepted, "gzip;q=0" is not. Parameters without a q count
    // as acceptance.
    return q == std::string::npos || std::strtod(quality.c_str() + q + 2, nullptr) > 0;
  }
  return false;
}

}  // namespace

StaticFolder::StaticFolder(const std::string& folder) {
  std::error_code ec;
  const fs::path root = fs::canonical(folder, ec);
  if (!ec && fs::is_directory(root, ec)) root_ = root.string();
}

std::string StaticFolder::contentType(const std::string& path) {
  const std::string extension = fs::path(path).extension().string();
  for (const Type& t : kTypes)
    if (extension == t.extension) return t.type;
  return "application/octet-stream";
}

std::optional<std::string> StaticFolder::inside(const std::string& relative) const {
  std::error_code ec;
  // canonical follows symbolic links and fails on a missing file, so the comparison below sees
  // where the file really lies.
  const fs::path real = fs::canonical(fs::path(root_) / relative, ec);
  if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
  const fs::path root(root_);
  // Compares whole path components, not characters: with the root /srv/web, the file /srv/web2/a
  // differs at "web2" and is refused, though its text starts the same.
  if (std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first != root.end())
    return std::nullopt;
  return real.string();
}

std::optional<StaticFile> StaticFolder::find(const std::string& requestPath,
                                             const std::string& acceptEncoding) const {
  if (root_.empty() || requestPath.empty() || requestPath[0] != '/') return std::nullopt;
  std::string relative = requestPath.substr(1);
  // A folder's address, with its closing slash, stands for its index.html.
  if (relative.empty() || relative.back() == '/') relative += "index.html";
  // Refused before the file system is asked: a way up, a NUL, a Windows separator.
  for (const auto& part : fs::path(relative))
    if (part == "..") return std::nullopt;
  if (relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos)
    return std::nullopt;
  const auto file = inside(relative);
  if (!file) return std::nullopt;
  StaticFile found{*file, contentType(relative), ""};
  // Brotli is tried before gzip, whatever order the header has.
  for (const auto& [suffix, coding] : {std::pair{".br", "br"}, std::pair{".gz", "gzip"}}) {
    if (!accepts(acceptEncoding, coding)) continue;
    // The packed file keeps the type of the plain one: app.wasm.br goes out as application/wasm
    // with the coding "br". It is found only if app.wasm itself exists too.
    if (const auto packed = inside(relative + suffix))
      return StaticFile{*packed, found.contentType, coding};
  }
  return found;
}

}  // namespace scores
