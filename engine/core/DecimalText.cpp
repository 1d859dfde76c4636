#include "engine/core/DecimalText.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

std::from_chars_result DecimalText::parse(const char* first, const char* last, double& value) {
  const std::from_chars_result invalid{first, std::errc::invalid_argument};
  if (first == last) return invalid;
  // What strtod takes beyond from_chars' general format: leading blanks, '+', hexadecimal.
  const unsigned char lead = static_cast<unsigned char>(*first);
  if (std::isspace(lead) || lead == '+') return invalid;
  std::string text(first, last);  // strtod wants its end marked
  for (const char c : text)
    if (c == 'x' || c == 'X') return invalid;
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return invalid;
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace engine
