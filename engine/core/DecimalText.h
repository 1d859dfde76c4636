#pragma once
// Reads a decimal floating-point number the way std::from_chars does (no leading blanks or
// '+', no hexadecimal; "inf" and "nan" allowed), for standard libraries that lack the
// floating-point from_chars (the browser build's).

#include <charconv>

namespace engine {

struct DecimalText {
  static std::from_chars_result parse(const char* first, const char* last, double& value);
};

}  // namespace engine
