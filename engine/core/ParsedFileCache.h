#pragma once
// Asset files parsed once by name (relative to the resources folder). A file that is missing
// or that its parser rejects is logged once ("<kind> <file>: <reason>") and stays unknown.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/ResourceFile.h"

namespace engine {

template <class T>
class ParsedFileCache {
 public:
  using Parser = std::optional<T> (*)(std::string_view text, std::string& error);

  ParsedFileCache(Log& log, std::string resourceDir, std::string kind, Parser parser)
      : log_(log), resourceDir_(std::move(resourceDir)), kind_(std::move(kind)), parser_(parser) {}

  // The parsed file, or nullptr when it is missing or bad.
  const T* get(const std::string& file) {
    auto it = parsed_.find(file);
    if (it == parsed_.end()) {
      std::string error;
      std::optional<T> parsed;
      if (const auto text = ResourceFile::read(ResourceFile::join(resourceDir_, file), error))
        parsed = parser_(*text, error);
      if (!parsed) log_.warn(kind_ + " " + file + ": " + error);
      it = parsed_.emplace(file, std::move(parsed)).first;
    }
    return it->second ? &*it->second : nullptr;
  }

 private:
  Log& log_;
  std::string resourceDir_;
  std::string kind_;
  Parser parser_;
  std::map<std::string, std::optional<T>> parsed_;
};

}  // namespace engine
