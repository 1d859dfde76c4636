/*
 * Finds the file to load for an asset name by asking a lookup about the name itself, then about
 * the same stem with the extension its table gives.
 */
#include "engine/core/ShippedFile.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace engine {

namespace {

struct Encoding {
  std::string_view named;
  std::string_view shipped;
};

constexpr std::array<Encoding, 2> kShipped{{
    {".png", ".webp"},
    {".mp3", ".ogg"},
}};

}  // namespace

std::string ShippedFile::resolve(const std::string& path, const Lookup& has) {
  if (has(path)) return path;
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('/');
  // A last dot before the last slash belongs to a folder: "packs.v2/hero" has its dot at 5 and
  // slash at 8, so no extension is swapped.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  const std::string_view extension = std::string_view(path).substr(dot);
  for (const Encoding& e : kShipped) {
    if (e.named != extension) continue;
    std::string shipped = path.substr(0, dot);
    shipped += e.shipped;
    if (has(shipped)) return shipped;
  }
  return path;
}

std::string ShippedFile::resolve(const std::string& path) {
  return resolve(path, [](const std::string& candidate) {
    std::error_code ec;
    // The error_code overload does not throw; a failed check counts as absent.
    return std::filesystem::exists(candidate, ec);
  });
}

}  // namespace engine
