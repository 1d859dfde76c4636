/*
 * Stores a name in a fixed array and reads it back up to the first NUL.
 */
#include "engine/core/KeyName.h"

#include <algorithm>

namespace engine {

KeyName::KeyName(std::string_view name) {
  if (name.size() <= kCapacity) std::copy(name.begin(), name.end(), chars_.begin());
}

KeyName::operator std::string_view() const {
  // A 16-character name leaves no NUL, so the search stops at the array's end.
  const auto end = std::find(chars_.begin(), chars_.end(), '\0');
  return {chars_.data(), static_cast<size_t>(end - chars_.begin())};
}

}  // namespace engine
