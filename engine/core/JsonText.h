#pragma once
// Parses JSON text without exceptions; on failure says where and what went wrong
// ("parse error at line 3, column 1: ...").

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonText {
  static std::optional<nlohmann::json> parse(std::string_view text, std::string& error);
};

}  // namespace engine
