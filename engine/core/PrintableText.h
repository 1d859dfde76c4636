#pragma once
// Text from a file the game was handed, made safe to quote in a one-line message: a hostile
// recording must not send escape codes to the player's terminal, nor print a line of 100 MiB.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct PrintableText {
  static constexpr size_t kQuoteLimit = 80;

  // The first `limit` bytes of `text` (then "..." when there were more), every byte outside
  // printable ASCII written as \xNN and a backslash as \\.
  static std::string quoted(std::string_view text, size_t limit = kQuoteLimit);
};

}  // namespace engine
