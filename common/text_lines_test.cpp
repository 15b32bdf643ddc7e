/*
 * Tests TextLineReader by writing bytes to a file in a temporary folder for each process and
 * collecting every line Next returns. The cases cover line ends, byte 26, block boundaries, a very
 * long line, and paths that must not open.
 */
#include "common/text_lines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <system_error>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;

class TextLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test binaries that run side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("text_lines_test." + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> ReadAll(const std::string& bytes) {
    const fs::path file = dir_ / "file.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the reader opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    TextLineReader reader(file);
    std::vector<std::string> lines;
    std::string line;
    while (reader.Next(line)) lines.push_back(line);
    return lines;
  }

  fs::path dir_;
};

using Lines = std::vector<std::string>;

TEST_F(TextLinesTest, LineEnds) {
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"\r\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\r\n\nb", {"a", "\nb"}},  // only one line feed belongs to the line end
      {"a\nb\nc", {"a\nb\nc"}},    // lone line feeds are ordinary characters
      {"\n", {"\n"}},
      {"a\r\nb\x1a\r\nc", {"a", "b"}},
      {"\x1a"
       "abc",
       {}},
      {"a\r\n\x1a", {"a"}},
      {"a\r\x1a\nb", {"a"}},
      {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
      {"\xC0\xE1\xE2\r\n\xFF", {"\xC0\xE1\xE2", "\xFF"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadAll(c.bytes), c.lines) << ::testing::PrintToString(c.bytes);
}

// The reader works in 64 KiB blocks: line ends and the end-of-text byte must be found whichever
// block they fall in.
TEST_F(TextLinesTest, LineEndsAcrossBlockBoundaries) {
  // With length L the CR or the y lands at index L-1. For 65536 the CR ends the first block and
  // its LF starts the second, and for 65537 the x's fill the first block exactly.
  for (size_t length : {65535u, 65536u, 65537u, 131071u}) {
    const std::string long_line(length - 1, 'x');
    EXPECT_EQ(ReadAll(long_line + "\r\nb"), (Lines{long_line, "b"})) << length;
    EXPECT_EQ(ReadAll(long_line + "y\x1a"
                                  "z"),
              (Lines{long_line + "y"}))
        << length;
    EXPECT_EQ(ReadAll(long_line + "\r\n\r\n"), (Lines{long_line, ""})) << length;
  }
}

TEST_F(TextLinesTest, TenMegabyteLineIsReadWhole) {
  std::string line(10 * 1024 * 1024, 'x');
  // The LFs are ordinary characters, so the whole 10 MiB stays one line spanning about 160 blocks.
  for (size_t i = 1000; i < line.size(); i += 4096) line[i] = '\n';
  EXPECT_EQ(ReadAll(line + "\r\nend"), (Lines{line, "end"}));
}

TEST_F(TextLinesTest, MissingFileThrowsWithItsName) {
  try {
    TextLineReader reader(dir_ / "missing.txt");
    FAIL() << "no error";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos);
  }
}

// A fifo where a text file should be must not block the program.
TEST_F(TextLinesTest, OnlyRegularFilesOpen) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  // The folder fails with EISDIR and the fifo with EINVAL; the non-blocking open keeps the fifo
  // from waiting for a writer.
  for (const fs::path& file : {dir_, dir_ / "fifo"}) {
    EXPECT_THROW(TextLineReader reader(file), std::system_error) << file;
  }
}

}  // namespace
}  // namespace velmora
