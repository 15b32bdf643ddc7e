/*
 * Checks the settings reader against in-memory and missing files, covering defaults, every key,
 * number parsing and extension lists. It also checks the shell paths derived from a program folder
 * and the catalog target.
 */
#include "shell/shell_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/shell_paths.h"

namespace velmora::shell {
namespace {

using Strings = std::vector<std::string>;

// Parses the given text as the settings file, without touching the disk.
ShellSettings Read(const std::string& ini) { return ReadShellSettings(ProfileFile(ini)); }

TEST(ShellSettingsTest, NoSettingsFileGivesTheDesign) {
  // A file that does not exist reads as empty, so every value must be its default.
  const ShellSettings settings = ReadShellSettings(ProfileFile::Load("/nonexistent/Orvanti.ini"));
  EXPECT_EQ(settings.TitleText, "");
  EXPECT_EQ(settings.TitleSize, 18);
  EXPECT_EQ(settings.Labels.Find, "FIND");
  EXPECT_EQ(settings.Labels.Games, "GAMES");
  EXPECT_EQ(settings.Labels.Catalog, "CATALOG");
  EXPECT_EQ(settings.Labels.Options, "OPTIONS");
  EXPECT_EQ(settings.Labels.Help, "HELP");
  EXPECT_TRUE(settings.ExecExtensions.empty());
  EXPECT_FALSE(settings.CatalogHTML);
  EXPECT_TRUE(settings.ShowScreens);
  EXPECT_FALSE(settings.ShowHTMLTitles);
}

TEST(ShellSettingsTest, ReadsEveryKey) {
  const ShellSettings settings = Read(
      "[Shell]\r\nTitle=Disc#13Two\r\nFontSize=0x1C\r\nFindTxt=\xCF\xCE\xC8\xD1\xCA\r\n"
      "GamesTxt=\r\nCatalogTxt=Shop\r\nOptionsTxt=Setup\r\nHelpTxt=?\r\n"
      "[Options]\r\nShellExecExt=.TXT, .Doc\r\nCatalogHTML=\\Shop\\list.htm\r\n"
      "ShowScreens=0\r\nShowHTMLTitles=1\r\n");
  EXPECT_EQ(settings.TitleText, "Disc#13Two");  // line breaks go in later
  // "0x1C" is read as hexadecimal: 28.
  EXPECT_EQ(settings.TitleSize, 28);
  EXPECT_EQ(settings.Labels.Find, "\xCF\xCE\xC8\xD1\xCA");
  EXPECT_EQ(settings.Labels.Games, "");  // present but empty: not the design caption
  EXPECT_EQ(settings.Labels.Catalog, "Shop");
  EXPECT_EQ(settings.Labels.Options, "Setup");
  EXPECT_EQ(settings.Labels.Help, "?");
  EXPECT_EQ(settings.ExecExtensions, (Strings{".txt", ".doc"}));
  EXPECT_EQ(settings.CatalogHTML, "\\Shop\\list.htm");
  EXPECT_FALSE(settings.ShowScreens);
  EXPECT_TRUE(settings.ShowHTMLTitles);
}

TEST(ShellSettingsTest, NumbersThatDoNotParseKeepTheirDefaults) {
  const struct {
    const char* value;
    int size;
    bool flag;  // ShowScreens with the same text
  } cases[] = {
      {"24", 24, true}, {"0x10", 16, true}, {"$20", 32, true},         {"big", 18, true},
      {"", 18, true},   {"true", 18, true}, {"yes", 18, true},         {"0", 0, false},
      {"-3", -3, true}, {"0x", 18, true},   {"99999999999", 18, true},
  };
  for (const auto& c : cases) {
    const std::string value = c.value;
    const ShellSettings settings =
        Read("[Shell]\nFontSize=" + value + "\n[Options]\nShowScreens=" + value + "\n");
    EXPECT_EQ(settings.TitleSize, c.size) << c.value;
    EXPECT_EQ(settings.ShowScreens, c.flag) << c.value;
  }
}

TEST(ShellSettingsTest, ExtensionListItemsAreTrimmedAndAsciiLowered) {
  const struct {
    std::string list;
    Strings items;
  } cases[] = {
      {",.exe", {"", ".exe"}},
      {".exe,", {".exe"}},
      {".a,   ,.b", {".a", "", ".b"}},
      {std::string(" \t.Txt\x01 ,.HTM"), {".txt", ".htm"}},
      {".\xC4\xCE\xCA,.\xE4\xEE\xEA", {".\xC4\xCE\xCA", ".\xE4\xEE\xEA"}},  // Cyrillic keeps case
      {".exe,.exe", {".exe", ".exe"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitExtensionList(c.list), c.items) << c.list;
}

TEST(ShellSettingsTest, PathsLieInTheProgramFolder) {
  const ShellPaths paths = ShellPathsFor("D:\\disc");
  EXPECT_EQ(paths.ProgramFolder, "D:\\disc\\");
  EXPECT_EQ(paths.ShellFolder, "D:\\disc\\Orvanti\\");
  EXPECT_EQ(paths.SettingsFile, "D:\\disc\\Orvanti\\Orvanti.ini");
  EXPECT_EQ(paths.DiscIdFile, "D:\\disc\\disk.id");
  EXPECT_EQ(paths.StartPage, "D:\\disc\\Orvanti\\index.htm");
  EXPECT_EQ(paths.HelpPage, "D:\\disc\\Orvanti\\help.htm");
  EXPECT_EQ(paths.CatalogTarget, "D:\\disc\\Orvanti\\products.htm");
  // Relative to the program's folder, not to the shell folder; one backslash dropped.
  EXPECT_EQ(CatalogTargetFor("D:\\disc\\", "\\Shop\\a.htm"), "D:\\disc\\Shop\\a.htm");
  EXPECT_EQ(CatalogTargetFor("D:\\disc\\", "Shop\\a.htm"), "D:\\disc\\Shop\\a.htm");
  // Only one leading backslash is dropped, so a doubled one leaves a backslash behind.
  EXPECT_EQ(CatalogTargetFor("D:\\disc\\", "\\\\Shop\\a.htm"), "D:\\disc\\\\Shop\\a.htm");
}

}  // namespace
}  // namespace velmora::shell
