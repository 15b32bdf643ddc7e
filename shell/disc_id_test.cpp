/*
 * Tests ReadDiscId against files written into a per-process temporary folder: the first line byte
 * for byte, a fresh read on every call, and the empty identifier for paths that cannot be read as
 * files.
 */
#include "shell/disc_id.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;

class DiscIdTest : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& bytes) {
    const fs::path file = folder_ / "disk.id";
    // Binary mode with truncation writes the bytes unchanged and replaces any earlier content, so
    // one path can be rewritten between reads.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return file;
  }

  // The process id in the name keeps concurrent runs from sharing a folder, which TearDown removes
  // whole.
  const fs::path folder_ = fs::temp_directory_path() / ("disc_id_test." + std::to_string(getpid()));
};

TEST_F(DiscIdTest, FirstLineByteForByte) {
  const struct {
    std::string bytes;
    std::string id;
  } cases[] = {
      {"CD1\r\nCD2\r\n", "CD1"},
      {"  Cd1 \t\r\n", "  Cd1 \t"},
      {"CD1", "CD1"},
      {"CD1\nstill the first line\r", "CD1\nstill the first line"},
      {"CD\x1A"
       "1",
       "CD"},
      {"", ""},
      {"\r\nCD1", ""},
      {"\xC4\xE8\xF1\xEA 1\r\n", "\xC4\xE8\xF1\xEA 1"},
  };
  // Each case streams its input bytes as the failure message, so a mismatch names the file content
  // that caused it.
  for (const auto& c : cases) EXPECT_EQ(ReadDiscId(Write(c.bytes)), c.id) << c.bytes;
}

TEST_F(DiscIdTest, ReadAfreshEachTime) {
  const fs::path file = Write("CD1\r\n");
  EXPECT_EQ(ReadDiscId(file), "CD1");
  Write("CD2\r\n");
  EXPECT_EQ(ReadDiscId(file), "CD2");
  fs::remove(file);
  EXPECT_EQ(ReadDiscId(file), "");
}

TEST_F(DiscIdTest, UnreadableFilesGiveTheEmptyIdentifier) {
  EXPECT_EQ(ReadDiscId(folder_), "");
  ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(ReadDiscId(folder_ / "fifo"), "");  // never waits for a writer
}

}  // namespace
}  // namespace velmora::shell
