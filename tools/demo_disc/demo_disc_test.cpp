/*
 * Builds one disc per test suite from small shell scripts posing as the built programs, then
 * checks it from the outside: byte-for-byte repeatability, regeneration over an existing disc,
 * executable copies, BMP headers and pixels, Windows-1251 text, the pairing of dictionary terms
 * with explanation files, link commands, settings and the outline. Tree snapshots a folder for
 * comparison, Load decodes pictures through gdk-pixbuf into plain RGB rows, and ShownText reduces
 * an RTF explanation to roughly the text a reader sees. Tests that need a disc of their own
 * generate it into a Scratch folder beside the shared one, all under one temporary root that
 * teardown removes.
 */
#include "tools/demo_disc/demo_disc.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/file_bytes.h"
#include "common/profile.h"
#include "common/text_lines.h"
#include "shell/window_regions.h"

namespace velmora::demo {
namespace {

namespace fs = std::filesystem;

// mkdtemp replaces the trailing XXXXXX of the pattern in place, so after success the buffer holds
// the name of the newly created, unique folder.
fs::path MakeTemporaryFolder() {
  std::string pattern = (fs::path(::testing::TempDir()) / "demo-disc.XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  return pattern;
}

// Creates missing parent folders first; binary mode keeps the bytes exactly as given.
void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// An unreadable file yields a marker text instead of throwing, so equality checks fail with a
// readable value.
std::string Bytes(const fs::path& file) { return ReadFileBytes(file).value_or("<unreadable>"); }

std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  TextLineReader reader(file);
  for (std::string line; reader.Next(line);) lines.push_back(line);
  return lines;
}

// Reads four bytes at offset as a little-endian number, the byte order of BMP headers: i runs 3,
// 2, 1, 0, so bytes 36 00 00 00 give 0x36 = 54. The caller must make sure offset + 4 lies within
// bytes.
std::uint32_t WordAt(const std::string& bytes, size_t offset) {
  std::uint32_t value = 0;
  for (size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

// Every file below `root`, by relative path, with its bytes and whether it is executable.
std::map<std::string, std::pair<std::string, bool>> Tree(const fs::path& root) {
  // std::map keeps paths sorted, so two trees compare the same whatever order the directory
  // iterator visits files in.
  std::map<std::string, std::pair<std::string, bool>> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    // Only the owner's execute bit counts here; the program test checks the others' bit
    // separately.
    const bool executable =
        (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
    tree[fs::relative(entry.path(), root).string()] = {Bytes(entry.path()), executable};
  }
  return tree;
}

// The disc is generated once for the whole suite into a shared temporary root; tests read it
// through Disc() and put any disc of their own into a Scratch folder.
class DemoDiscTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // root_ is a raw pointer so the path exists before the first test and until TearDownTestSuite
    // deletes it.
    root_ = new fs::path(MakeTemporaryFolder());
    for (const auto& program : kDiscPrograms) {
      // Each script holds its own built name, so every program's bytes differ and a copy under the
      // wrong on-disc name would not match.
      WriteFile(Programs() / program.built, std::string("#!/bin/sh\n# ") + program.built + "\n");
    }
    GenerateDemoDisc(Disc(), Programs());
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
  }

  static fs::path Programs() { return *root_ / "bin"; }
  static fs::path Disc() { return *root_ / "disc"; }
  static fs::path Scratch(const std::string& name) { return *root_ / name; }

  static fs::path* root_;
};

fs::path* DemoDiscTest::root_ = nullptr;

// More than 3000 files means the dictionary's explanation files are part of the comparison; each
// pair compares bytes and the execute flag.
TEST_F(DemoDiscTest, TwoRunsWriteTheSameFilesByteForByte) {
  GenerateDemoDisc(Scratch("second"), Programs());
  const auto first = Tree(Disc());
  const auto second = Tree(Scratch("second"));
  ASSERT_GT(first.size(), 3000u);
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [path, contents] : first) {
    ASSERT_TRUE(second.contains(path)) << path;
    EXPECT_TRUE(second.at(path) == contents) << path;
  }
}

// A UTF-8 text slipped into a Windows-1251 file shows as pairs like "Р°" or "В«".
TEST_F(DemoDiscTest, TextFilesHoldNoUtf8) {
  // These are lead bytes of two-byte UTF-8 sequences for Latin-1 symbols and Cyrillic letters,
  // each followed by a continuation byte.
  const std::regex utf8_pair("[\xC2\xD0\xD1][\x80-\xBF]");
  int texts = 0;
  for (const auto& [path, contents] : Tree(Disc())) {
    if (contents.second) continue;  // programs
    const std::string extension = fs::path(path).extension().string();
    // Bitmaps are skipped because their pixel bytes may form such pairs by chance.
    if (extension == ".bmp") continue;
    ++texts;
    EXPECT_FALSE(std::regex_search(contents.first, utf8_pair)) << path;
  }
  // The count shows the scan reached the dictionary's thousands of explanation files.
  EXPECT_GT(texts, 3000);
}

// Moving the index page's time a year back makes a needless rewrite visible, since rewriting would
// set a new time. The changed settings file must come back with its generated bytes, and a file
// the generator never made must stay as it is.
TEST_F(DemoDiscTest, RegeneratingRestoresChangedFilesAndLeavesTheOthersUntouched) {
  const fs::path disc = Scratch("again");
  GenerateDemoDisc(disc, Programs());
  const std::string settings = Bytes(disc / "Orvanti/Orvanti.ini");
  const auto old_time =
      fs::last_write_time(disc / "Orvanti/index.htm") - std::chrono::hours(24 * 365);
  fs::last_write_time(disc / "Orvanti/index.htm", old_time);
  WriteFile(disc / "Orvanti/Orvanti.ini", "changed");
  WriteFile(disc / "own.txt", "not the disc's");

  GenerateDemoDisc(disc, Programs());

  EXPECT_EQ(Bytes(disc / "Orvanti/Orvanti.ini"), settings);
  EXPECT_EQ(fs::last_write_time(disc / "Orvanti/index.htm"), old_time);
  EXPECT_EQ(Bytes(disc / "own.txt"), "not the disc's");
}

TEST_F(DemoDiscTest, ProgramsAreCopiedAsExecutables) {
  for (const auto& program : kDiscPrograms) {
    SCOPED_TRACE(program.on_disc);
    const fs::path file = Disc() / program.on_disc;
    EXPECT_EQ(Bytes(file), Bytes(Programs() / program.built));
    EXPECT_NE(fs::status(file).permissions() & fs::perms::others_exec, fs::perms::none);
  }
  EXPECT_TRUE(fs::is_directory(Disc() / "Orvanti"));
}

// Only orvanti exists in the programs folder, so the other three are missing; the target folder
// must not even be created.
TEST_F(DemoDiscTest, MissingProgramFailsBeforeAnythingIsWritten) {
  const fs::path programs = Scratch("incomplete");
  fs::create_directories(programs);
  WriteFile(programs / "orvanti", "x");
  EXPECT_THROW(GenerateDemoDisc(Scratch("never"), programs), std::runtime_error);
  EXPECT_FALSE(fs::exists(Scratch("never")));
}

// A decoded picture: width * height pixels of three bytes each, top row first, with no row
// padding.
struct LoadedPicture {
  int width = 0;
  int height = 0;
  std::string pixels;  // RGB rows
};

// A load failure is recorded as a test failure and returns an empty picture, so later size and
// pixel checks fail instead of crashing.
LoadedPicture Load(const fs::path& file) {
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file.c_str(), &error);
  if (!pixbuf) {
    ADD_FAILURE() << file << ": " << (error ? error->message : "not loaded");
    if (error) g_error_free(error);
    return {};
  }
  LoadedPicture picture{gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), {}};
  // Rows may be padded to the rowstride and pixels may carry a fourth alpha byte, so each pixel's
  // first three bytes are copied by position rather than copying whole rows.
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      picture.pixels.append(reinterpret_cast<const char*>(data + y * stride + x * channels), 3);
    }
  }
  g_object_unref(pixbuf);
  return picture;
}

// The size a BMP header promises must be the file's size: a short file still loads, in black.
void ExpectBmpHeader(const fs::path& file, int width, int height, int bits) {
  const std::string bytes = Bytes(file);
  // 54 bytes is the BMP file header plus the info header, which also keeps every WordAt read below
  // inside the string.
  ASSERT_GE(bytes.size(), 54u) << file;
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // Offsets 2, 18, 22 and 28 are the file size, width, height and bits-per-pixel fields of these
  // headers; bits per pixel is a 16-bit field, hence the mask.
  EXPECT_EQ(WordAt(bytes, 2), bytes.size());
  EXPECT_EQ(WordAt(bytes, 18), static_cast<std::uint32_t>(width));
  EXPECT_EQ(WordAt(bytes, 22), static_cast<std::uint32_t>(height));
  EXPECT_EQ(WordAt(bytes, 28) & 0xFFFF, static_cast<std::uint32_t>(bits));
}

// Every button is square; find is the only one at 19 pixels.
TEST_F(DemoDiscTest, ButtonBitmapsHaveTheirPanelSizesAndLitPicturesDiffer) {
  const struct {
    const char* name;
    int size;
  } buttons[] = {{"close", 22},   {"min", 22},  {"find", 19}, {"games", 22}, {"catalog", 22},
                 {"options", 22}, {"help", 22}, {"back", 22}, {"next", 22}};
  for (const auto& button : buttons) {
    SCOPED_TRACE(button.name);
    const fs::path unlit_file = Disc() / "Orvanti" / (std::string(button.name) + ".bmp");
    const fs::path lit_file = Disc() / "Orvanti" / (std::string(button.name) + "over.bmp");
    ExpectBmpHeader(unlit_file, button.size, button.size, 24);
    ExpectBmpHeader(lit_file, button.size, button.size, 24);
    const LoadedPicture unlit = Load(unlit_file);
    const LoadedPicture lit = Load(lit_file);
    EXPECT_EQ(unlit.width, button.size);
    EXPECT_EQ(lit.height, button.size);
    int differing = 0;
    // Bounded by both sizes so a failed load counts nothing instead of reading past the shorter
    // string.
    for (size_t i = 0; i < unlit.pixels.size() && i < lit.pixels.size(); i += 3) {
      differing += unlit.pixels.compare(i, 3, lit.pixels, i, 3) != 0;
    }
    // More than half the pixels must change between unlit and lit, e.g. at 22 pixels more than 242
    // of the 484.
    EXPECT_GT(differing, button.size * button.size / 2);
  }
}

TEST_F(DemoDiscTest, ScreenshotsHaveTheSizeOfTheirPictures) {
  for (const char* name : {"screen1.bmp", "screen2.bmp", "screen3.bmp"}) {
    SCOPED_TRACE(name);
    ExpectBmpHeader(Disc() / "Orvanti" / name, 121, 102, 24);
    EXPECT_EQ(Load(Disc() / "Orvanti" / name).width, 121);
  }
}

// The background must be black at exactly the pixels that lie in neither window region, the one
// with the screenshot panel or the one without it.
TEST_F(DemoDiscTest, BackgroundIs8BitAndBlackExactlyOutsideTheWindowOutline) {
  const fs::path file = Disc() / "Orvanti/background.bmp";
  ExpectBmpHeader(file, 578, 480, 8);
  const LoadedPicture picture = Load(file);
  ASSERT_EQ(picture.width, 578);
  ASSERT_EQ(picture.height, 480);
  const shell::RegionData with = shell::ReadRegionData(shell::RegionWithScreens());
  const shell::RegionData without = shell::ReadRegionData(shell::RegionWithoutScreens());
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 578; ++x) {
      // gdk-pixbuf expands the 8-bit palette to RGB, so black is three zero bytes at offset (y *
      // 578 + x) * 3.
      const bool black = picture.pixels.compare((y * 578 + x) * 3, 3, std::string(3, '\0')) == 0;
      const bool body = with.Contains(x, y) || without.Contains(x, y);
      // Every mismatch is counted, but only the first five are reported, to keep the output short.
      if (black == body && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << ", " << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The explanation's text as a reader shows it: RTF loses its control words and groups of
// metadata, and its \'xx escapes become bytes.
std::string ShownText(const std::string& bytes) {
  // Anything not starting with the RTF signature is returned unchanged as plain text.
  if (!bytes.starts_with("{\\rtf")) return bytes;
  std::string text;
  // Reading starts after the first }}, taken as the close of the font table group; braces and raw
  // line ends are then ignored everywhere.
  const size_t body = bytes.find("}}");  // end of the font table
  for (size_t i = body + 2; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '{' || c == '}' || c == '\r' || c == '\n') continue;
    if (c != '\\') {
      text += c;
    } else if (bytes[i + 1] == '\'') {
      // A \'xx escape carries two hex digits: \'c0 yields the byte 0xC0, and i += 3 plus the
      // loop's step moves past all four characters.
      text += static_cast<char>(std::stoi(bytes.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else if (!std::isalpha(static_cast<unsigned char>(bytes[i + 1]))) {
      text += bytes[++i];
    } else {
      // A control word runs over letters and digits, so only the exact word \par becomes CR LF and
      // \pard is dropped; a single blank after the word is its delimiter and is skipped with it.
      size_t end = i + 1;
      while (end < bytes.size() && std::isalnum(static_cast<unsigned char>(bytes[end]))) ++end;
      if (bytes.compare(i, end - i, "\\par") == 0) text += "\r\n";
      i = (end < bytes.size() && bytes[end] == ' ') ? end : end - 1;
    }
  }
  return text;
}

// lb.bs and lb_1.bs are parallel lists: line i of one is a term, and line i of the other names the
// explanation file that must contain it.
TEST_F(DemoDiscTest, DictionaryPairsThousandsOfCapitalTermsWithExplanationsThatHoldThem) {
  const std::vector<std::string> terms = Lines(Disc() / "data/cfg/lb.bs");
  const std::vector<std::string> names = Lines(Disc() / "data/cfg/lb_1.bs");
  ASSERT_GE(terms.size(), 3000u);
  ASSERT_EQ(terms.size(), names.size());

  int cyrillic = 0;
  int rtf = 0;
  int far_down = 0;
  std::map<std::string, int> uses;
  for (size_t i = 0; i < terms.size(); ++i) {
    SCOPED_TRACE(Cp1251ToUtf8(terms[i]));
    ASSERT_FALSE(terms[i].empty());
    EXPECT_EQ(LocaleUpper(terms[i]), terms[i]);
    // In Windows-1251, 0xA8 is Ё and 0xC0 and up are the other Cyrillic letters, so this counts
    // terms that begin with a Cyrillic letter.
    cyrillic += static_cast<unsigned char>(terms[i][0]) >= 0xA8;
    ++uses[names[i]];
    // Names are stored in Windows-1251 but the files are named in UTF-8, so the name is converted
    // to build the path.
    const std::string bytes = Bytes(Disc() / "data/term" / (Cp1251ToUtf8(names[i]) + ".txt"));
    rtf += bytes.starts_with("{\\rtf");
    // The shown text is upper-cased because the term may appear in a sentence in other case; the
    // term itself was already checked to be in capitals.
    const std::string shown = LocaleUpper(ShownText(bytes));
    const size_t at = shown.find(terms[i]);
    ASSERT_NE(at, std::string::npos) << Cp1251ToUtf8(names[i]);
    // Counts explanations that place the term more than 25 lines down, past what the viewer's text
    // box shows at once.
    far_down += std::count(shown.begin(), shown.begin() + at, '\n') > 25;
  }
  EXPECT_GT(cyrillic, static_cast<int>(terms.size()) * 9 / 10);
  EXPECT_GT(rtf, 100);
  // RTF must be neither rare nor nearly universal: more than 100 files in RTF and more than 100 in
  // plain text.
  EXPECT_LT(rtf, static_cast<int>(terms.size()) - 100);
  EXPECT_GE(far_down, 3);
  // At least one explanation file must be shared by exactly two terms.
  EXPECT_TRUE(
      std::any_of(uses.begin(), uses.end(), [](const auto& use) { return use.second == 2; }));
}

TEST_F(DemoDiscTest, RtfExplanationsAreAsciiWithEscapedCyrillic) {
  const std::string bytes = Bytes(Disc() / "data/term/rtf.txt");
  // Every byte must be positive as char, so Cyrillic can appear only as \' escapes; the shown text
  // must then bring back the literal backslash and braces of the RTF entry.
  ASSERT_TRUE(bytes.starts_with("{\\rtf1\\ansi\\ansicpg1251"));
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0; }));
  EXPECT_NE(bytes.find("\\'"), std::string::npos);
  EXPECT_NE(ShownText(bytes).find(Utf8ToCp1251("обратной косой черты \\ и группируются "
                                               "фигурными скобками { }")),
            std::string::npos);
}

// Each page must use CR LF throughout and hold its sample word in Windows-1251 and not in UTF-8.
// It must also have exactly one line with a title element, matched in any case, and that line must
// equal the expected one.
TEST_F(DemoDiscTest, PagesAreWindows1251WithTitlesOnOneLine) {
  const struct {
    const char* file;
    const char* title_line;  // empty: the page has none
    const char* word;        // a word of its text
  } pages[] = {
      {"index.htm", "<title>Велмора: главная страница</title>", "Добро пожаловать"},
      {"help.htm", "<title>Помощь</title>", "перемещать"},
      {"products.htm", "<title>Каталог продуктов</title>", "Энциклопедия"},
      {"games.htm", "<title>Игры и развлечения</title>", "головоломка"},
      {"news.htm", "<TITLE>Новости</TITLE>", "пополнился"},
      {"license.htm", "", "Копирование"},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.file);
    const fs::path file = Disc() / "Orvanti" / page.file;
    const std::string bytes = Bytes(file);
    // Equal counts of LF and CR stand for every line ending in CR LF.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'),
              std::count(bytes.begin(), bytes.end(), '\r'));
    EXPECT_NE(bytes.find(Utf8ToCp1251(page.word)), std::string::npos);
    EXPECT_EQ(bytes.find(page.word), std::string::npos);  // not UTF-8
    const std::vector<std::string> lines = Lines(file);
    const std::string title_line = Utf8ToCp1251(page.title_line);
    const auto titles = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return LocaleLower(line).find("<title>") != std::string::npos;
    });
    EXPECT_EQ(titles, title_line.empty() ? 0 : 1);
    if (!title_line.empty()) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), title_line), lines.end());
    }
  }
  // Markup inside a word and the soft hyphen &#173; must reach the pages unchanged.
  EXPECT_NE(Bytes(Disc() / "Orvanti/help.htm").find(Utf8ToCp1251("пере<b>таск</b>иванием")),
            std::string::npos);
  EXPECT_NE(Bytes(Disc() / "Orvanti/news.htm").find(Utf8ToCp1251("дис&#173;ковод")),
            std::string::npos);
}

// Each href holding $$ is a link command: its first letter, upper-cased, gives its kind, and the
// part after $$ is a disc path starting with a backslash that must name an existing file.
TEST_F(DemoDiscTest, LinkCommandsOfEveryKindNameFilesOfTheDisc) {
  const std::string page = Bytes(Disc() / "Orvanti/index.htm");
  const std::regex href("href=\"([^\"]*\\$\\$[^\"]*)\"");
  std::map<char, std::vector<std::string>> by_letter;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), href); it != std::sregex_iterator();
       ++it) {
    const std::string command = (*it)[1];
    by_letter[AsciiUpper(command[0])].push_back(command);
    std::string target = command.substr(command.find("$$") + 2);
    ASSERT_TRUE(target.starts_with("\\")) << command;
    std::replace(target.begin(), target.end(), '\\', '/');
    EXPECT_TRUE(fs::is_regular_file(Disc() / target.substr(1))) << command;
  }
  for (char letter : {'C', 'D', 'E', 'X'}) EXPECT_TRUE(by_letter.contains(letter)) << letter;
  for (const std::string& command : by_letter['D']) EXPECT_EQ(command.substr(3, 4), "CD2\\");
  for (const std::string& command : by_letter['E']) EXPECT_EQ(command.substr(3, 4), "CD2\\");
  EXPECT_NE(page.find("$$\\start\""), std::string::npos);
  EXPECT_NE(page.find("$$\\Tools\\demo program\""), std::string::npos);
  EXPECT_NE(page.find(".txt\""), std::string::npos);

  // Orvanti.ini must list .txt in ShellExecExt, turn ShowScreens on and have #13 in the shell's
  // title.
  const ProfileFile settings = ProfileFile::Load(Disc() / "Orvanti/Orvanti.ini");
  EXPECT_NE(settings.ReadString("Options", "ShellExecExt", "").find(".txt"), std::string::npos);
  EXPECT_TRUE(settings.ReadFlag("Options", "ShowScreens", false));
  EXPECT_NE(settings.ReadString("Shell", "Title", "").find("#13"), std::string::npos);

  // disk.id files mark the disc root as CD1 and the Disc2 folder as CD2.
  EXPECT_EQ(Lines(Disc() / "disk.id").at(0), "CD1");
  EXPECT_EQ(Lines(Disc() / "Disc2/disk.id").at(0), "CD2");
}

// Every outline line must end in CR LF, be indented at most one level deeper than the line before,
// and any file marker on it must name a page under data/information.
TEST_F(DemoDiscTest, OutlineNestsChaptersAndItsPageMarkersNameInformationPages) {
  const std::string outline = Bytes(Disc() / "data/shared/index.cfg");
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = outline.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(outline.substr(start, end - start));
  }
  // start reaches the end only when the last line also ends in CR LF.
  EXPECT_EQ(start, outline.size()) << "every line ends in CR LF";
  ASSERT_GT(lines.size(), 5u);
  int pages = 0;
  size_t deepest = 0;
  size_t level_before = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // The level is the count of leading blanks and tabs, each counting one, so "\t Локальные сети"
    // is level 2.
    const size_t level = line.find_first_not_of(" \t");
    EXPECT_LE(level, i == 0 ? 0 : level_before + 1) << Cp1251ToUtf8(line);
    level_before = level;
    deepest = std::max(deepest, level);
    if (line.find("file") == std::string::npos) continue;
    ++pages;
    const size_t open = line.find('<');
    const size_t close = line.find('>');
    ASSERT_LT(open, close) << Cp1251ToUtf8(line);
    std::string name = line.substr(open + 1, close - open - 1);
    name = name.substr(name.find('=') + 1);
    name.erase(0, name.find_first_not_of(' '));
    std::replace(name.begin(), name.end(), '\\', '/');
    EXPECT_TRUE(fs::is_regular_file(Disc() / "data/information" / name)) << name;
  }
  EXPECT_GE(pages, 5);
  EXPECT_GE(deepest, 3u);

  EXPECT_FALSE(ProfileFile::Load(Disc() / "data/shared/config.ini")
                   .ReadString("information", "value", "")
                   .empty());
  EXPECT_TRUE(fs::is_regular_file(Disc() / "data/shared/intro.html"));
}

}  // namespace
}  // namespace velmora::demo
