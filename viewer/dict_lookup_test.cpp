// The dict-lookup command, run as a separate program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/cp1251.h"

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;

// exit_code stays -1 when the process did not exit normally.
struct Result {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

class DictLookupTest : public testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the process id, so separate test processes never share files. It is made
    // in SetUp and removed in TearDown.
    dir_ = fs::temp_directory_path() / ("dict_lookup_test." + std::to_string(getpid()));
    fs::create_directories(dir_);
    // There are five terms, the third of them empty, but only four names, so the last entry has an
    // empty name.
    std::ofstream(dir_ / "lb.bs", std::ios::binary)
        << Utf8ToCp1251("КОТ\r\nКит\r\n\r\nКОД\r\nМОСТ\r\n");
    std::ofstream(dir_ / "lb_1.bs", std::ios::binary) << "cat\r\nwhale\r\nnone\r\ncode\r\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the command with `arguments` after the two files.
  Result Run(const std::string& arguments, const std::string& term_file = "lb.bs") {
    // Paths are single-quoted for the shell, and standard error goes to a file so that the pipe
    // carries standard output alone.
    const std::string command = std::string(VELMORA_DICT_LOOKUP) + " '" +
                                (dir_ / term_file).string() + "' '" + (dir_ / "lb_1.bs").string() +
                                "' " + arguments + " 2>'" + (dir_ / "err").string() + "'";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // fread is called until it returns 0, so all output is read before pclose waits for the
    // process.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(dir_ / "err");
    result.err.assign(std::istreambuf_iterator<char>(err), {});
    return result;
  }

  fs::path dir_;
};

TEST_F(DictLookupTest, PrintsEveryMatchOfEveryQueryInTableOrder) {
  const Result result = Run("к м я");
  EXPECT_EQ(result.exit_code, 0);
  // "к" is upper-cased and matches the first byte of "КОТ", "Кит" and "КОД". "я" matches nothing,
  // the empty third term never matches, and "МОСТ" has no name line.
  EXPECT_EQ(result.out, Utf8ToCp1251("КОТ\tcat\nКит\twhale\nКОД\tcode\nМОСТ\t\n"));
  EXPECT_EQ(result.err, "");
}

TEST_F(DictLookupTest, RepeatPrintsMedianTimesInstead) {
  const Result result = Run("--repeat 5 ко м");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "");
  // With --repeat, standard output stays empty and each query gives one "query<TAB>nanoseconds"
  // line on standard error, in argument order.
  ASSERT_EQ(result.err.substr(0, result.err.find('\t')), "ко");
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2);
  EXPECT_NE(result.err.find("\nм\t"), std::string::npos);
}

TEST_F(DictLookupTest, FailuresSayWhy) {
  const Result missing = Run("к", "missing.bs");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.err.find("No such file or directory"), std::string::npos);
  // Usage errors exit with 2, while a file that fails to load exits with 1.
  EXPECT_EQ(Run("--repeat 0 к").exit_code, 2);
  EXPECT_EQ(Run("--repeat").exit_code, 2);
}

}  // namespace
}  // namespace velmora::viewer
