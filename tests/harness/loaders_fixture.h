#pragma once
// The hand-made asset files under tests/fixtures, for the loader tests.

#include <fstream>
#include <sstream>
#include <string>

namespace loaders_fixture {

inline std::string path(const std::string& relative) {
  return std::string(KORVATH_TEST_FIXTURES) + "/" + relative;
}

inline std::string text(const std::string& relative) {
  std::ifstream in(path(relative), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace loaders_fixture
