#include "engine/core/DecimalText.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

std::from_chars_result DecimalText::parse(const char* first, const char* last, double& value) {
  const std::from_chars_result invalid{first, std::errc::invalid_argument};
  if (first == last) return invalid;
  // What strtod takes beyond from_chars' general format: leading blanks, '+', and hexadecimal
  // (where from_chars reads the "0" and stops at the "x").
  const unsigned char lead = static_cast<unsigned char>(*first);
  if (std::isspace(lead) || lead == '+') return invalid;
  std::string text(first, last);  // strtod wants its end marked
  const size_t sign = text[0] == '-' ? 1 : 0;
  if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] | 0x20) == 'x')
    text.resize(sign + 1);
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
