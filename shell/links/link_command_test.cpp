#include "shell/links/link_command.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

constexpr char kFolder[] = "\\media\\cdrom\\";
constexpr char kDiscId[] = "CD1";

TEST(LinkCommandTest, ReadsLetterWantedDiscAndTarget) {
  const struct {
    std::string url;
    char letter;
    std::string wanted_disc;
    std::string target;
  } cases[] = {
      {"e: CD2\\$$\\Install\\setup.exe", 'E', "CD2", "\\media\\cdrom\\Install\\setup.exe"},
      {"d: CD2\\$$\\a b\\x", 'D', "CD2", "\\media\\cdrom\\a b\\x"},
      {"C:$$\\start", 'C', "$", "\\media\\cdrom\\start"},  // from the fourth on
      // A blank in the fourth place asks for the disc the shell started from.
      {"d:  \\$$\\x", 'D', kDiscId, "\\media\\cdrom\\x"},
      {"E:  CD2\\$$x", 'E', kDiscId, "\\media\\cdrom\\x"},
      // A backslash there: the empty identifier.
      {"d:\\\\$$\\x", 'D', "", "\\media\\cdrom\\x"},
      // No backslash after the fourth place: the rest of the URL, "$$" and target included.
      {"e:/CD2$$setup", 'E', "CD2$$setup", "\\media\\cdrom\\setup"},
      // Shorter than four characters: the empty identifier.
      {"d$$", 'D', "", "\\media\\cdrom\\"},
      {"$$", '$', "", "\\media\\cdrom\\"},
      // Only one leading backslash goes.
      {"x:$$\\\\Tools\\a", 'X', "$", "\\media\\cdrom\\\\Tools\\a"},
      // Only the first "$$" separates; nothing in the target is converted.
      {"1: A\\$$\\b$$c%20d/e", '1', "A", "\\media\\cdrom\\b$$c%20d/e"},
      // "$$" anywhere makes a command, whatever comes before it.
      {"\\media\\cdrom\\Orvanti\\C$$\\setup.exe", '\\', "dia", "\\media\\cdrom\\setup.exe"},
      // Only Latin letters are raised.
      {"\xE4: A\\$$x", '\xE4', "A", "\\media\\cdrom\\x"},
  };
  for (const auto& c : cases) {
    const auto command = ParseLinkCommand(c.url, kDiscId, kFolder);
    ASSERT_TRUE(command.has_value()) << c.url;
    EXPECT_EQ(command->letter, c.letter) << c.url;
    EXPECT_EQ(command->wanted_disc, c.wanted_disc) << c.url;
    EXPECT_EQ(command->target, c.target) << c.url;
  }
}

TEST(LinkCommandTest, AUrlWithoutTwoDollarsIsNoCommand) {
  for (const char* url : {"", "$", "x:$\\$", "\\media\\cdrom\\Orvanti\\index.htm", "http://a/$"}) {
    EXPECT_FALSE(ParseLinkCommand(url, kDiscId, kFolder).has_value()) << url;
  }
}

TEST(LinkCommandTest, LettersDecideTheDiscCheckAndTheClosing) {
  const struct {
    std::string url;
    bool asks_for_disc;
    bool closes_shell;
  } cases[] = {
      {"c:$$", false, true},  {"C:$$", false, true},  {"d:$$", true, false},
      {"D:$$", true, false},  {"e:$$", true, true},   {"E:$$", true, true},
      {"x:$$", false, false}, {"1:$$", false, false}, {"$$", false, false},
  };
  for (const auto& c : cases) {
    const LinkCommand command = *ParseLinkCommand(c.url, kDiscId, kFolder);
    EXPECT_EQ(AsksForDisc(command), c.asks_for_disc) << c.url;
    EXPECT_EQ(ClosesShell(command), c.closes_shell) << c.url;
  }
}

}  // namespace
}  // namespace velmora
