#include "shell/links/launch_choice.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Extensions = std::vector<std::string>;

TEST(LaunchChoiceTest, TheExtensionFollowsTheLastDotOfTheFileName) {
  const struct {
    std::string target, extension;
  } cases[] = {
      {"\\disc\\Docs\\readme.txt", ".txt"},
      {"\\disc\\Docs\\README.TXT", ".txt"},
      {"\\disc\\a.b\\archive.tar.GZ", ".gz"},
      {"\\disc\\Tools.v2\\setup", ""},  // a dot in a folder name is no extension
      {"D:setup", ""},
      {"D:.profile", ".profile"},
      {"\\disc\\name.", "."},
      {"\\disc\\", ""},
      {"", ""},
      {"\\disc\\\xC4\xCE\xCA.\xD2\xC5\xCA\xD1\xD2", ".\xD2\xC5\xCA\xD1\xD2"},  // Cyrillic kept
  };
  for (const auto& c : cases) EXPECT_EQ(TargetExtension(c.target), c.extension) << c.target;
}

TEST(LaunchChoiceTest, ListedExtensionsOpenAsDocumentsEverythingElseStarts) {
  constexpr auto kOpen = LaunchKind::kOpenDocument;
  constexpr auto kStart = LaunchKind::kStartProcess;
  const Extensions settings = {".txt", ".htm", "rtf"};
  const struct {
    std::string target;
    Extensions extensions;
    LaunchKind kind;
  } cases[] = {
      {"\\disc\\Docs\\readme.txt", settings, kOpen},
      {"\\disc\\Docs\\README.TXT", settings, kOpen},
      {"\\disc\\Docs\\page.html", settings, kStart},
      {"\\disc\\Docs\\a.rtf", settings, kStart},  // an entry without its dot matches nothing
      {"\\disc\\Tools\\demo program", settings, kStart},
      {"\\disc\\Docs\\readme.txt", {}, kStart},
      // An empty entry stands for targets without an extension, dotted folders included.
      {"\\disc\\Tools.v2\\setup", {".txt", ""}, kOpen},
      {"\\disc\\Tools.v2\\setup.sh", {".txt", ""}, kStart},
      {"\\disc\\a.\xD2\xC5\xCA\xD1\xD2", {".\xF2\xE5\xEA\xF1\xF2"}, kStart},  // no Cyrillic folding
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseLaunch(c.target, c.extensions), c.kind) << c.target;
}

}  // namespace
}  // namespace velmora
