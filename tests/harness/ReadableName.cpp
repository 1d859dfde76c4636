/*
 * Reduces printed text to letters, digits and single underscores.
 */
#include "ReadableName.h"

#include <cctype>

std::string ReadableName::identifier(const std::string& text) {
  std::string name;
  bool gap = false;
  for (unsigned char c : text) {
    if (!std::isalnum(c)) {
      gap = true;
      continue;
    }
    // The underscore waits for the next kept character, so "(a, b)" gives "a_b".
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += static_cast<char>(c);
  }
  return name.empty() ? "empty" : name;
}
