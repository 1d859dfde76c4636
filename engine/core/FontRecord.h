#pragma once
// One record of a BMFont file, whatever its encoding: a text line, an XML element or an entry
// of a binary block, as a tag with its fields under the names the format documents. `where`
// places it in the file for error messages ("line 3", "byte 120", "chars block entry 7").

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct FontRecord {
  std::string tag;
  std::vector<std::pair<std::string, std::string>> fields;
  std::string where;

  const std::string* find(std::string_view key) const {
    for (const auto& field : fields)
      if (field.first == key) return &field.second;
    return nullptr;
  }
  void add(std::string key, std::string value) {
    fields.emplace_back(std::move(key), std::move(value));
  }
};

// How an encoding names a record in messages: "\"common\" line", "<common> element", ...
using FontRecordName = std::string (*)(std::string_view tag);

}  // namespace engine
