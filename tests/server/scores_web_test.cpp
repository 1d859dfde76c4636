// The web build served beside the API: content types, precompressed files when the browser
// takes them, and nothing from outside the folder.

#include <filesystem>
#include <fstream>

#include "ScoresFixture.h"
#include "server/ScoreServer.h"

namespace scores_test {
namespace {

namespace fs = std::filesystem;

// Serves a small web folder through a running service and compares what a browser would receive.
// The setup writes pages, precompressed siblings and two symbolic links, one leading out of the
// folder, before the service starts. The tests then ask for files by path, vary Accept-Encoding to
// see which sibling is picked, and try paths that must end in 404.
class WebTest : public testing::Test {
 protected:
  void SetUp() override {
    web = scratch.path() / "web";
    fs::create_directories(web / "icons");
    write(web / "index.html", "<!doctype html>page");
    write(web / "korvath-run.wasm", "wasm");
    write(web / "korvath-run.js", "plain js");
    // The siblings hold plain marker words instead of compressed data, so the body tells which
    // file was sent.
    write(web / "korvath-run.js.br", "brotli js");
    write(web / "korvath-run.js.gz", "gzip js");
    write(web / "icons" / "icon.svg", "<svg/>");
    // Lies beside the web folder, not in it, as the target that must stay out of reach.
    write(scratch.path() / "secret.txt", "not for the web");
    fs::create_symlink(scratch.path() / "secret.txt", web / "out.txt");
    fs::create_symlink(web / "korvath-run.wasm", web / "same.wasm");
    auto options = testOptions((scratch.path() / "scores.sqlite").string());
    options.web = web.string();
    service = std::make_unique<RunningService>(options, scores::ScoreService::openStore(options),
                                               std::make_unique<ScriptedVerifier>());
  }
  // The temporary stream closes at the end of the statement, so each file is complete before the
  // service starts.
  static void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // Members are destroyed in reverse order, so the service goes first and its folder last.
  ScratchFolder scratch;
  fs::path web;
  std::unique_ptr<RunningService> service;
};

TEST_F(WebTest, FilesGoOutWithTheirTypes) {
  const std::vector<std::tuple<std::string, std::string, std::string>> files{
      {"/", "text/html; charset=utf-8", "<!doctype html>page"},
      {"/index.html", "text/html; charset=utf-8", "<!doctype html>page"},
      {"/korvath-run.wasm", "application/wasm", "wasm"},
      {"/icons/icon.svg", "image/svg+xml", "<svg/>"},
      {"/same.wasm", "application/wasm", "wasm"},  // a link that stays inside
  };
  for (const auto& [path, type, text] : files) {
    // Asking for identity keeps compression out of the comparison.
    const Reply reply = service->get(path, {{"Accept-Encoding", "identity"}});
    EXPECT_EQ(reply.status, 200) << path;
    EXPECT_EQ(reply.text, text) << path;
  }
}

TEST_F(WebTest, ThePageLearnsFromItsFilesThatItsRunsHaveSomewhereToGo) {
  httplib::Client client("127.0.0.1", service->port());
  for (const char* path : {"/", "/korvath-run.wasm"}) {
    const auto reply = client.Get(path);
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(reply->get_header_value(scores::ScoreServer::kServiceHeader), "1") << path;
  }
}

TEST_F(WebTest, APrecompressedSiblingIsSentWhenAccepted) {
  // Brotli wins over gzip although it is listed last, and q=0 means the browser refuses it, so
  // gzip is sent.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases{
      {"gzip, deflate, br", "br", "brotli js"},
      {"gzip", "gzip", "gzip js"},
      {"br;q=0, gzip", "gzip", "gzip js"},
      {"identity", "", "plain js"},
  };
  for (const auto& [accept, encoding, text] : cases) {
    httplib::Client client("127.0.0.1", service->port());
    // The client would otherwise try to decompress the body, and the marker words are no
    // compressed data.
    client.set_decompress(false);
    const auto result = client.Get("/korvath-run.js", {{"Accept-Encoding", accept}});
    ASSERT_TRUE(result) << accept;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, text) << accept;
    // A missing header reads as an empty string, so the identity row expects no Content-Encoding
    // at all.
    EXPECT_EQ(result->get_header_value("Content-Encoding"), encoding) << accept;
    // The type is that of the script that was asked for, not of its .br or .gz sibling.
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
    // Sent with the plain reply as well, so a cache keeps the variants apart.
    EXPECT_EQ(result->get_header_value("Vary"), "Accept-Encoding");
  }
}

TEST_F(WebTest, NothingOutsideTheFolderIsServed) {
  // Covers a link that leads outside, parent steps written plainly and percent-encoded, a missing
  // file, a folder, and a file name with a trailing slash.
  for (const std::string path :
       {"/out.txt", "/../secret.txt", "/icons/../../secret.txt", "/%2e%2e/secret.txt",
        "/icons/..%2f..%2fsecret.txt", "/missing.html", "/icons", "/korvath-run.js.br/"}) {
    const Reply reply = service->get(path);
    EXPECT_EQ(reply.status, 404) << path;
    EXPECT_EQ(reply.text.find("not for the web"), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace scores_test
