/*
 * Tests ProfileFile and ParseProfileInteger on in-memory texts and real files: lookups with
 * folding, trimming, quotes, duplicates and bare keys, the byte-level quirks of settings files
 * from discs, the 2047-byte cap, files that cannot be read, and integer and flag parsing with its
 * limits and malformed numbers.
 */
#include "common/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Mixes CRLF, LF and a line ended by a lone CR, and repeats [Shell] at the end so that Late must
// not be found.
const char kSettings[] =
    "; settings of the disc\r\n"
    "[Shell]\r\n"
    "  Title =  My   disc  \r\n"
    "EmptyTxt=\r\n"
    "Blank=   \t\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Half=\"x\r\n"
    "Twice=first\r\n"
    "twice=second\r\n"
    ";Commented=1\r\n"
    "Pair=a=b\r\n"
    "Inline=1 ; not a comment\r\n"
    "no equals sign\r\n"
    "[ options ]\n"
    "ShowScreens=0\n"
    "\xCA\xEB\xFE\xF7=\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5\r"  // Ключ=Значение
    "[Shell]\r\n"
    "Late=ignored\r\n";

// Every case reads with the default "default", which shows whether a key was found: a comment
// line, a bare key, a later duplicate and a key under the repeated header all fall back to it.
TEST(ProfileTest, ReadsValuesAsTheSystemDoes) {
  const ProfileFile profile(kSettings);
  const struct {
    const char *section, *key, *expected;
  } cases[] = {
      {"Shell", "Title", "My   disc"},
      {"SHELL", "title", "My   disc"},
      {"Shell", "EmptyTxt", ""},
      {"Shell", "Blank", ""},
      {"Shell", "Quoted", "  spaced  "},
      {"Shell", "Single", "x"},
      {"Shell", "Half", "\"x"},
      {"Shell", "Twice", "first"},
      {"Shell", ";Commented", "default"},
      {"Shell", "Commented", "default"},
      {"Shell", "Pair", "a=b"},
      {"Shell", "Inline", "1 ; not a comment"},
      {"Shell", "no equals sign", "default"},
      {"Shell", "Missing", "default"},
      {"Options", "ShowScreens", "0"},
      {"Options", "\xEA\xEB\xDE\xD7", "\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5"},  // ключ in other case
      {"Shell", "Late", "default"},
      {"Nowhere", "Title", "default"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(profile.ReadString(c.section, c.key, "default"), c.expected)
        << c.section << "/" << c.key;
  }
}

// Five places where a reader written from the documentation alone differs from the system's.
TEST(ProfileTest, FollowsTheSystemReaderOnDiscFiles) {
  using namespace std::string_literals;  // the file holds bytes 0
  // Bytes 26, 11 and 12 around the name and the value are blanks to trim, and byte 0 cuts a name
  // or a value, so the literal needs the s suffix to keep those zeros.
  const std::string settings =
      "[Shell]\r\n"
      "\x1A\vTitle\f=\t\x1AMy disc\x1A\x1A\r\n"
      "[Broken\r\n"
      "AfterBroken=still in Shell\r\n"
      "[Options] x ] \r\n"
      "InOddSection=1\r\n"
      "[Extra]\r\n"
      "Name\0Junk=cut name\r\n"
      "Value=kept\0dropped\r\n"
      "Bare\r\n"
      "Bare=hidden by the line above\r\n"
      "HelpTxt=HELP\r\n"
      "\x1A"s;
  const ProfileFile profile(settings);
  const struct {
    const char *section, *key, *expected;
  } cases[] = {
      {"Shell", "Title", "My disc"},
      {"Shell", "AfterBroken", "still in Shell"},
      {"Broken", "AfterBroken", "default"},
      {"Options] x", "InOddSection", "1"},
      {"Options", "InOddSection", "default"},
      {"Extra", "Name", "cut name"},
      {"Extra", "Value", "kept"},
      {"Extra", "Bare", "default"},
      {"Extra", "HelpTxt", "HELP"},
  };
  // "[Broken" has no ']' and is read as a bare key of Shell, so AfterBroken stays in Shell; "Bare"
  // without "=" hides the "Bare=" line after it.
  for (const auto& c : cases) {
    EXPECT_EQ(profile.ReadString(c.section, c.key, "default"), c.expected)
        << c.section << "/" << c.key;
  }
}

TEST(ProfileTest, ValuesAreCutAt2047Characters) {
  // 3000 exceeds the 2047-byte cap, so only a prefix comes back.
  const std::string long_value(3000, 'v');
  const ProfileFile profile("[s]\nk=" + long_value + "\n");
  EXPECT_EQ(profile.ReadString("s", "k", ""), long_value.substr(0, 2047));
}

TEST(ProfileTest, MissingOrUnreadableFileGivesDefaults) {
  const fs::path dir = fs::temp_directory_path() / ("profile_test." + std::to_string(::getpid()));
  fs::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
  // A missing file, a folder and a fifo all load as an empty profile, so each of the three readers
  // returns its default.
  for (const fs::path& file : {dir / "missing.ini", dir, dir / "fifo.ini"}) {
    const ProfileFile profile = ProfileFile::Load(file);
    EXPECT_EQ(profile.ReadString("Shell", "FindTxt", "FIND"), "FIND");
    EXPECT_EQ(profile.ReadInteger("Shell", "FontSize", 18), 18);
    EXPECT_TRUE(profile.ReadFlag("Options", "ShowScreens", true));
  }
  // The length 10 keeps the leading byte 0. Neither line is a header, the first begins with byte 0
  // and the second with ']', so no section is ever open and the lookup falls back to "d".
  std::ofstream(dir / "junk.ini", std::ios::binary) << std::string("\0\xFF[\x01=\r\n]=[", 10);
  EXPECT_EQ(ProfileFile::Load(dir / "junk.ini").ReadString("Shell", "Title", "d"), "d");
  // The same text loaded from a file gives the same value as the in-memory parse of kSettings.
  std::ofstream(dir / "real.ini", std::ios::binary) << kSettings;
  EXPECT_EQ(ProfileFile::Load(dir / "real.ini").ReadString("Shell", "Title", ""), "My   disc");
  fs::remove_all(dir);
}

TEST(ProfileTest, IntegerReading) {
  const struct {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"18", 18},
      {"  42", 42},
      {"+7", 7},
      {"-7", -7},
      {"0x1A", 26},
      {"0X1a", 26},
      {"$1F", 31},
      {"-$10", -16},
      {"0xFFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"007", 7},
      // Each of these gives the default.
      {"", 99},
      {"0x", 99},
      {"$", 99},
      {"-", 99},
      {"2147483648", 99},
      {"-2147483649", 99},
      {"0x100000000", 99},
      {"12 ", 99},
      {"1.5", 99},
      {"true", 99},
      {"0x-5", 99},
      {"0xG", 99},
      {"\t5", 99},
      {" 0x10", 99},
  };
  // Rejected texts fall back to 99: trailing blanks, a tab, a sign after 0x, a bad hex digit, and
  // magnitudes one past either end of the 32-bit range.
  for (const auto& c : cases) EXPECT_EQ(ParseProfileInteger(c.text, 99), c.expected) << c.text;
}

TEST(ProfileTest, FlagsAreIntegers) {
  // Flags go through ReadInteger, so "yes" and an empty value return whichever default is passed,
  // while "0x0" parses to zero and "-1" to a nonzero value.
  const ProfileFile profile("[o]\nzero=0\none=1\nminus=-1\nword=yes\nhex=0x0\nempty=\n");
  EXPECT_FALSE(profile.ReadFlag("o", "zero", true));
  EXPECT_TRUE(profile.ReadFlag("o", "one", false));
  EXPECT_TRUE(profile.ReadFlag("o", "minus", false));
  EXPECT_TRUE(profile.ReadFlag("o", "word", true));
  EXPECT_FALSE(profile.ReadFlag("o", "word", false));
  EXPECT_FALSE(profile.ReadFlag("o", "hex", true));
  EXPECT_TRUE(profile.ReadFlag("o", "empty", true));
  EXPECT_EQ(profile.ReadInteger("o", "missing", 18), 18);
}

}  // namespace
}  // namespace velmora
