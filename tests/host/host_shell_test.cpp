/*
 * Runs the whole host shell headless for a few frames in a scratch folder and judges it by what it
 * leaves behind: exit code, error text, data folder and screenshot. Exit code 1 is expected for
 * runs that fail on files, unlike the usage errors of the command line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ScratchFolder.h"
#include "engine/backend/SdlBackend.h"
#include "host/HostShell.h"

namespace {

class HostShellRun : public testing::Test {
 protected:
  ScratchFolder scratch_;
  // Refers into scratch_, so it must stay declared after it.
  const std::filesystem::path& dir_ = scratch_.path();
};

// The size of a PNG, read back through the backend's own decoder.
engine::Size pictureSize(const std::filesystem::path& png) {
  // The size of this backend does not matter, as it is used for its decoder alone.
  auto reader = engine::SdlBackend::createOffscreen({1, 1});
  engine::Size size;
  std::string error;
  EXPECT_NE(reader->loadTexture(png.string(), size, error), 0u) << error;
  return size;
}

TEST_F(HostShellRun, HeadlessRunWritesTheLastFrameAsAPicture) {
  std::ostringstream out, err;
  const auto shot = dir_ / "shot.png";
  EXPECT_EQ(HostShell::run({"--headless", "--frames", "3", "--window", "480x320", "--start", "card",
                            "--data-dir", (dir_ / "data").string(), "--screenshot", shot.string()},
                           out, err),
            0)
      << err.str();
  // The picture has the size asked for with --window.
  EXPECT_EQ(pictureSize(shot), engine::Size(480, 320));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "data")) << "the data folder is made";
}

TEST_F(HostShellRun, ResourcesThatCannotBeFoundAreOneLineAndExitCodeOne) {
  // One folder does not exist and the other exists without game resources; both must give the same
  // message.
  for (const std::string& folder : {(dir_ / "nowhere").string(), dir_.string()}) {
    std::ostringstream out, err;
    EXPECT_EQ(HostShell::run({"--headless", "--frames", "1", "--data-dir", (dir_ / "data").string(),
                              "--resources=" + folder},
                             out, err),
              1);
    const std::string text = err.str();
    EXPECT_NE(text.find("no game resources in \"" + folder + "\""), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
  }
}

// The parent folders of the picture do not exist, so writing it fails after the frame has run.
TEST_F(HostShellRun, AnUnwritableScreenshotFailsTheRun) {
  std::ostringstream out, err;
  EXPECT_EQ(HostShell::run({"--headless", "--frames", "1", "--data-dir", (dir_ / "data").string(),
                            "--screenshot", (dir_ / "missing" / "folder" / "shot.png").string()},
                           out, err),
            1);
}

}  // namespace
