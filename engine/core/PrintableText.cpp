/*
 * Turns bytes into a one-line ASCII quote, cutting first and escaping afterwards, so the limit
 * counts input bytes, not output characters.
 */
#include "engine/core/PrintableText.h"

namespace engine {

std::string PrintableText::quoted(std::string_view text, size_t limit) {
  static constexpr char kHex[] = "0123456789abcdef";
  const bool cut = text.size() > limit;
  if (cut) text = text.substr(0, limit);
  std::string out;
  out.reserve(text.size() + 3);
  for (const char c : text) {
    // Unsigned, so that byte >> 4 stays a valid index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  if (cut) out += "...";
  return out;
}

}  // namespace engine
