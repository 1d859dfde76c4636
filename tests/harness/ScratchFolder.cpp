/*
 * Creates the folder on construction and deletes it on destruction.
 */
#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvath-host-XXXXXX").string();
  EXPECT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make " << pattern;
  // By now mkdtemp has replaced the X's with the real name.
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
