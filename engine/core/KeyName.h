#pragma once
// A keyboard key's name as the platform reports it ("left_shift"), kept inside the input event
// itself: a recording may hold millions of events, so an event stays small and owns no memory.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class KeyName {
 public:
  static constexpr size_t kCapacity = 16;

  KeyName() = default;
  // Empty when `name` is longer than kCapacity.
  KeyName(std::string_view name);  // NOLINT: a name reads as the key's name
  KeyName(const std::string& name) : KeyName(std::string_view(name)) {}  // NOLINT
  KeyName(const char* name) : KeyName(std::string_view(name)) {}         // NOLINT
  operator std::string_view() const;                                     // NOLINT: and back
  std::string str() const { return std::string(std::string_view(*this)); }
  bool empty() const { return chars_[0] == '\0'; }
  bool operator==(const KeyName&) const = default;

 private:
  std::array<char, kCapacity> chars_{};  // the name, then NULs
};

}  // namespace engine
