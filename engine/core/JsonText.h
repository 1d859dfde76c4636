#pragma once
// Parses JSON text without exceptions; on failure says where and what went wrong
// ("parse error at line 3, column 1: ..."). A depth limit refuses text whose values sit inside
// more than that many arrays and objects, before a deep tree is built (writing one out again
// recurses once per level).

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonText {
  static constexpr int kAnyDepth = -1;
  static std::optional<nlohmann::json> parse(std::string_view text, std::string& error,
                                             int maxDepth = kAnyDepth);
};

}  // namespace engine
