// The page-search command, run as a program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/cp1251.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct Output {
  int status = -1;
  std::string text;
};

// Runs the command through the shell and reads its output to the end before pclose waits for it.
// The status is the exit code, or -1 when the program did not exit normally.
Output RunCommand(const std::string& command) {
  Output output;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.text.append(buffer, n);
  const int status = ::pclose(pipe);
  output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

TEST(PageSearchCommandTest, PrintsPathAndTitleOfEachMatchingPageInWindows1251) {
  const fs::path folder =
      fs::temp_directory_path() / ("page search command " + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "a.htm", std::ios::binary)
      << Utf8ToCp1251("<title>Первая</title>\r\nСлово");
  std::ofstream(folder / "b.htm", std::ios::binary) << Utf8ToCp1251("ничего");
  std::ofstream(folder / "c.htm", std::ios::binary) << Utf8ToCp1251("СЛОВО");
  const std::string command = std::string(VELMORA_PAGE_SEARCH) + " ";
  // The folder name has blanks, so it is passed in single quotes.
  const std::string quoted = "'" + folder.string() + "'";

  // The query is UTF-8 in this source, as the command expects. b.htm lacks the word; c.htm has no
  // title, so it prints an empty field after the tab.
  const Output found = RunCommand(command + quoted + " слово");
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.text, folder.string() + "/a.htm\t" + Utf8ToCp1251("Первая") + "\n" +
                            folder.string() + "/c.htm\t\n");
  // Only c.htm has the capitals, since a.htm has "Слово".
  const Output exact = RunCommand(command + "--case-sensitive " + quoted + " СЛОВО");
  EXPECT_EQ(exact.text, folder.string() + "/c.htm\t\n");
  const Output none = RunCommand(command + quoted + " зюзюка");
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.text, "");
  // Without a query the usage error gives 2, and so does a file given as the folder.
  EXPECT_EQ(RunCommand(command + quoted + " 2>/dev/null").status, 2);
  EXPECT_EQ(RunCommand(command + "'" + (folder / "a.htm").string() + "' x 2>/dev/null").status, 2);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace velmora
