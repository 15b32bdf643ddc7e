/*
 * Checks GioDocumentOpener against a fake desktop built in a temporary folder. A global test
 * environment writes a shell script, registers it as the default plain-text application, and
 * points GLib's XDG data and config folders there before any test runs. One test opens a document
 * through the opener and waits for the script's marker file to name exactly that document. The
 * other expects a refusal for a file that does not exist. The environment removes the whole folder
 * when the program ends.
 */
#include "platform/gio_document_opener.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// GLib reads the XDG folders once per process, so the fake desktop is set up before any test of
// this program runs: a default application for plain text whose Exec is a script that writes
// the file it was given to a marker file.
class FakeDesktop : public ::testing::Environment {
 public:
  static const fs::path& Root() { return root_; }
  static fs::path Marker() { return root_ / "marker"; }

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gio_opener_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = fs::canonical(pattern);
    const fs::path script = root_ / "opener.sh";
    // The script writes to a .tmp file and then renames it, so the marker appears all at once and
    // WaitForMarker never reads a half-written name; printf with '%s' prints the argument as
    // given, interpreting no escapes in it.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << Marker().string()
                          << ".tmp'\nmv '" << Marker().string() << ".tmp' '" << Marker().string()
                          << "'\n";
    // owner_all gives the owner read, write and execute, which is enough for GIO to run the script
    // named on the Exec line.
    fs::permissions(script, fs::perms::owner_all);
    fs::create_directories(root_ / "data/applications");
    std::ofstream(root_ / "data/applications/velmora-test-opener.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test opener\nExec=" << script.string()
        << " %f\nMimeType=text/plain;\n";
    fs::create_directories(root_ / "config");
    std::ofstream(root_ / "config/mimeapps.list")
        << "[Default Applications]\ntext/plain=velmora-test-opener.desktop\n";
    // The last argument 1 overwrites any value already in the environment, so the user's own XDG
    // folders are never consulted.
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(root_); }

 private:
  static inline fs::path root_;
};

[[maybe_unused]] ::testing::Environment* const kFakeDesktop =
    ::testing::AddGlobalTestEnvironment(new FakeDesktop);

// The launch is asynchronous and Open returns before the script has run, so this polls every 10 ms
// for up to 10 seconds; on timeout it returns a text no path can equal, so the comparison fails
// with a readable message.
std::string WaitForMarker() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(FakeDesktop::Marker())) {
    if (std::chrono::steady_clock::now() > deadline) return "(the application never ran)";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(FakeDesktop::Marker());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(GioDocumentOpenerTest, OpensExactlyTheNamedFileWithTheDefaultApplication) {
  const fs::path folder = FakeDesktop::Root() / "docs 'a' \"b\"";
  // The name holds quotes, a command substitution and shell operators; if anything passed it
  // through a shell, the touch would create x in the folder, which the last expectation checks
  // for.
  const fs::path document = folder / R"(read me "now" it's $(touch x);&|.txt)";
  fs::create_directories(folder);
  std::ofstream(document) << "plain text\n";
  const NativePaths paths(FakeDesktop::Root());
  GioDocumentOpener opener(paths);

  EXPECT_TRUE(opener.Open(paths.ToWindows(document)));

  EXPECT_EQ(WaitForMarker(), document.string());
  EXPECT_FALSE(fs::exists(folder / "x"));
}

TEST(GioDocumentOpenerTest, RefusesAMissingFile) {
  const NativePaths paths(FakeDesktop::Root());
  EXPECT_FALSE(GioDocumentOpener(paths).Open(paths.ProgramFolder() + "missing.txt"));
}

}  // namespace
}  // namespace velmora
