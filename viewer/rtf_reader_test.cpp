/*
 * Checks ReadRtf and IsRtf by feeding them small RTF sources and comparing the results. Most cases
 * go through Described, which renders the runs as tagged text and, while doing so, checks that the
 * runs start where the previous one ended and together cover the whole text. Slice and Hex are its
 * helpers, and Slice counts positions in code points as RtfRun does. Separate tables cover font
 * character sets, single character-set numbers, paragraph alignment, deep nesting, header
 * recognition and one full document, and SCOPED_TRACE labels each case so a failure names it.
 */
#include "viewer/rtf_reader.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace velmora::viewer {
namespace {

// Characters [begin, end) of UTF-8 text.
std::string Slice(const std::string& utf8, int begin, int end) {
  // Turns a character count into a byte offset by stepping over one lead byte and then every
  // continuation byte (10xxxxxx). Counts past the end stop at utf8.size(). Example: in "Да" (bytes
  // D0 94 D0 B0), offset(1) steps to 1, sees 0x94 as a continuation byte, and returns 2.
  auto offset = [&utf8](int chars) {
    size_t pos = 0;
    for (int i = 0; i < chars && pos < utf8.size(); ++i) {
      do ++pos;
      while (pos < utf8.size() && (static_cast<uint8_t>(utf8[pos]) & 0xC0) == 0x80);
    }
    return pos;
  };
  const size_t from = offset(begin);
  // Because offset clamps to the size, a run ending past the text yields only the bytes that
  // exist.
  return utf8.substr(from, offset(end) - from);
}

std::string Hex(const RtfColor& color) {
  char text[8];
  // The 8-byte buffer holds '#', six hex digits and the terminator; for example, red 255, green 0
  // and blue 0 give #ff0000.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.red, color.green, color.blue);
  return text;
}

// The text with each formatted run written as <attributes>text</>, so a case reads at a glance.
std::string Described(const RtfText& rtf) {
  std::string out;
  int expected_begin = 0;
  for (const RtfRun& run : rtf.runs) {
    // The first run must begin at 0 and each later run where the previous one ended. A gap or
    // overlap fails here, but the text is still described.
    EXPECT_EQ(run.begin, expected_begin) << "runs leave a gap";
    expected_begin = run.end;
    const RtfCharFormat& f = run.format;
    std::string attributes;
    if (f.bold) attributes += " b";
    if (f.italic) attributes += " i";
    if (f.underline) attributes += " u";
    if (f.strike) attributes += " s";
    // 24 half-points is the default size, so only other sizes are shown, for example fs20 for
    // \fs20.
    if (f.half_points != 24) attributes += " fs" + std::to_string(f.half_points);
    if (f.foreground) attributes += " fg" + Hex(*f.foreground);
    if (f.highlight) attributes += " hl" + Hex(*f.highlight);
    const std::string text = Slice(rtf.utf8, run.begin, run.end);
    // An unformatted run is written bare, so plain text compares as itself. substr(1) drops the
    // leading blank of the attribute list.
    out += attributes.empty() ? text : "<" + attributes.substr(1) + ">" + text + "</>";
  }
  // When nothing was written the text itself must be empty. Otherwise the slice up to the last
  // run's end must equal the whole text, so runs that stop short fail.
  EXPECT_EQ(out.empty() ? "" : Slice(rtf.utf8, 0, expected_begin), rtf.utf8)
      << "runs do not cover the text";
  return out;
}

// Several expectations show clamping and fallbacks. \fs0 becomes 2 half-points and \fs99999
// becomes 3276. \cf0, or a colour index past the table, leaves the foreground unset. Malformed
// input, such as truncation, stray braces, bad escapes, oversized numbers and zero bytes, still
// yields the readable text.
TEST(RtfReaderTest, Documents) {
  const struct {
    const char* name;
    std::string rtf;
    std::string described;
  } cases[] = {
      {"plain", R"({\rtf1 Hello})", "Hello"},
      {"delimiting blank eaten, later ones kept", R"({\rtf1\b  two}  )", "<b> two</>"},
      {"line ends in the source are no text", "{\\rtf1 a\r\nb\n}", "ab"},
      {"bold on and off", R"({\rtf1 a\b b\b0 c})", "a<b>b</>c"},
      {"group keeps formatting inside", R"({\rtf1 a{\i b}c})", "a<i>b</>c"},
      {"all switches", R"({\rtf1\b\i\ul\strike x\plain y})", "<b i u s>x</>y"},
      {"underline kinds", R"({\rtf1\uldb a\ulnone b\ulw c\ul0 d})", "<u>a</>b<u>c</>d"},
      {"font size", R"({\rtf1\fs40 big\fs0 tiny\fs99999 huge})",
       "<fs40>big</><fs2>tiny</><fs3276>huge</>"},
      {"colour table and \\cf",
       R"({\rtf1{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;}\cf1 r\cf2 b\cf0 a\cf9 n})",
       "<fg#ff0000>r</><fg#0000ff>b</>an"},
      {"highlight", R"({\rtf1{\colortbl;\red255\green255\blue0;}\highlight1 y\highlight0 n})",
       "<hl#ffff00>y</>n"},
      {"paragraphs and breaks", R"({\rtf1 a\par b\line c\tab d})", "a\nb\nc\td"},
      {"control symbols", R"({\rtf1 \{\}\\\~\-\_})", "{}\\\u00a0\u2011"},
      {"special characters", R"({\rtf1\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
       "\u2014\u2013\u2022\u2018\u2019\u201c\u201d"},
      {"code-page escapes default to Windows-1251", R"({\rtf1\'cf\'f0\'e8\'e2\'e5\'f2})", "Привет"},
      {"\\ansicpg1251", R"({\rtf1\ansi\ansicpg1251 \'c0\'E0})", "Аа"},
      {"\\ansicpg1252", R"({\rtf1\ansi\ansicpg1252 caf\'e9})", "café"},
      {"unknown code page falls back", R"({\rtf1\ansicpg99999 \'c0})", "А"},
      {"8-bit text bytes", "{\\rtf1 \xc4\xe0}", "Да"},
      {"bad hex escape", R"({\rtf1 a\'zzb\'4})", "azzb4"},
      {"unicode with one fallback", R"({\rtf1 \u1071?\u1103?})", "Яя"},
      {"negative unicode", R"({\rtf1 \u-3913?})", "\uf0b7"},
      {"\\uc2 skips two", R"({\rtf1\uc2 \u1071\'df\'df!})", "Я!"},
      {"\\uc0 skips nothing", R"({\rtf1\uc0 \u1071 x})", "Яx"},
      {"fallback ends at a brace", R"({\rtf1\uc3 \u1071{}x})", "Яx"},
      {"\\uc is group state", R"({\rtf1{\uc2 \u1071 ab}\u1071 ab})", "ЯЯb"},
      {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", "\U0001f600"},
      {"lone surrogate", R"({\rtf1 \u-10179?x})", "x"},
      {"skipped destinations",
       R"({\rtf1{\fonttbl{\f0 Arial;}}{\stylesheet{\s0 Normal;}}{\info{\title T}}{\*\generator W;})"
       R"({\*\unknown z}{\pict\wmetafile8 0102}A})",
       "A"},
      {"unknown destination without \\* shows", R"({\rtf1{\unknownword z}})", "z"},
      {"field shows its result only",
       R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt{\ul link}}}})", "<u>link</>"},
      {"binary data is skipped", "{\\rtf1{\\pict\\bin4 }}}}}x}", "x"},
      {"huge \\bin", R"({\rtf1 a\bin99999999999 bcd})", "a"},
      {"text after the document ends", R"({\rtf1 a}b)", "a"},
      {"truncated", R"({\rtf1 a{\b b)", "a<b>b</>"},
      {"truncated escape", R"({\rtf1 a\)", "a"},
      {"truncated hex", R"({\rtf1 a\')", "a"},
      {"extra closing brace", R"(}{\rtf1 a})", "a"},
      {"huge parameter", R"({\rtf1\fs-99999999999999999999 a\u99999999999 ?b})", "<fs2>ab</>"},
      {"zero bytes are no text", std::string("{\\rtf1 a\0b\\'00c}", 16), "abc"},
  };
  // SCOPED_TRACE adds the case name to any failure reported in this iteration.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Described(ReadRtf(c.rtf)), c.described);
  }
}

// A Western document (\ansicpg1252) whose fonts name their own character sets.
TEST(RtfReaderTest, BytesReadInTheCharacterSetOfTheCurrentFont) {
  // head makes font 0 Cyrillic (\fcharset204) and font 1 Western (\fcharset0), with \panose and
  // \falt groups nested inside font 1's definition, under a 1252 document. So byte C4 reads as Д
  // in f0 and as Ä in f1 or where no listed font applies.
  const std::string head =
      R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset204 Arial;})"
      R"({\f1\froman\fcharset0{\*\panose 02020603050405020304}Times New Roman{\*\falt Times};}})";
  const struct {
    const char* name;
    std::string rtf;
    std::string utf8;
  } cases[] = {
      {"the \\deff font", head + R"(\'c4\'e0)" + "\xc4\xe0}", "ДаДа"},
      {"a group's font ends with it", head + R"(\'c4\'e0{\f1 \'c4\'e0}\'c4\'e0})", "ДаÄàДа"},
      {"\\plain returns to the \\deff font", head + R"(\f1\'c4\plain\'c4})", "ÄД"},
      {"a font missing from the table", head + R"(\f7\'c4\f0\'c4})", "ÄД"},
      {"\\u is no byte", head + R"(\f1\u1071?})", "Я"},
      {"definitions without braces",
       R"({\rtf1\ansicpg1252{\fonttbl\f0\fcharset0 A;\f1\fcharset204 \'c0\'f0;}\f1\'c4\f0\'c4})",
       "ДÄ"},
      {"no \\deff: the document's code page",
       R"({\rtf1\ansicpg1252{\fonttbl{\f0\fcharset204 A;}}\'c4})", "Ä"},
      {"no \\ansicpg: Windows-1251", R"({\rtf1{\fonttbl{\f0\fcharset0 A;}}\'c4\f0\'c4})", "ДÄ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the text is compared here; the runs are not checked.
    EXPECT_EQ(ReadRtf(c.rtf).utf8, c.utf8);
  }
}

// Each case builds a one-font document with \ansicpg1253 and that font's \fcharset, then reads one
// escaped byte after an "a". The resulting character shows which code page the number selects.
// Numbers 1, 2, 77 and 128 fall back to the document's 1253, where E1 is α.
TEST(RtfReaderTest, CharacterSets) {
  const struct {
    int charset;
    const char* byte;
    std::string utf8;
  } cases[] = {
      {0, "c4", "Ä"},
      {161, "e1", "α"},
      {162, "fd", "ı"},
      {163, "e0", "à"},
      {177, "e0", "א"},
      {178, "c7", "ا"},
      {186, "e0", "ą"},
      {204, "c4", "Д"},
      {222, "a1", "ก"},
      {238, "b9", "ą"},
      {255, "80", "Ç"},
      // The document's code page (Windows-1253 here): default and symbol sets, unknown numbers,
      // and the double-byte sets.
      {1, "e1", "α"},
      {2, "e1", "α"},
      {77, "e1", "α"},
      {128, "e1", "α"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charset);
    const std::string rtf = "{\\rtf1\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fcharset" +
                            std::to_string(c.charset) + " F;}}a\\'" + c.byte + "}";
    EXPECT_EQ(ReadRtf(rtf).utf8, "a" + c.utf8);
  }
}

TEST(RtfReaderTest, ParagraphAlignment) {
  // Each \par ends a paragraph at 5, 10 and 16; its line break sits between paragraphs, so the
  // next one begins one character later. \pard resets the alignment to left.
  const RtfText rtf = ReadRtf(R"({\rtf1\qc Title\par\pard left\par\qr right\par\qj just})");
  ASSERT_EQ(rtf.utf8, "Title\nleft\nright\njust");
  const struct {
    int begin, end;
    RtfAlignment alignment;
  } expected[] = {{0, 5, RtfAlignment::kCenter},
                  {6, 10, RtfAlignment::kLeft},
                  {11, 16, RtfAlignment::kRight},
                  {17, 21, RtfAlignment::kJustify}};
  // ASSERT stops the test before the loop indexes expected with a mismatched size.
  ASSERT_EQ(rtf.paragraphs.size(), std::size(expected));
  for (size_t i = 0; i < rtf.paragraphs.size(); ++i) {
    EXPECT_EQ(rtf.paragraphs[i].begin, expected[i].begin) << i;
    EXPECT_EQ(rtf.paragraphs[i].end, expected[i].end) << i;
    EXPECT_EQ(rtf.paragraphs[i].alignment, expected[i].alignment) << i;
  }
}

TEST(RtfReaderTest, AlignmentSetInsideAGroupHoldsAtItsParagraphEnd) {
  // The paragraph ended inside the group keeps \qc even though the group closes right after, and
  // the text after the brace is left-aligned again.
  const RtfText rtf = ReadRtf(R"({\rtf1{\qc centred\par}plain})");
  ASSERT_EQ(rtf.paragraphs.size(), 2u);
  EXPECT_EQ(rtf.paragraphs[0].alignment, RtfAlignment::kCenter);
  EXPECT_EQ(rtf.paragraphs[1].alignment, RtfAlignment::kLeft);
}

TEST(RtfReaderTest, DeepNestingShowsItsText) {
  // 100000 levels of braces around bold text check that nesting depth alone neither stops reading
  // nor loses the text, whether the groups are closed or left open.
  const int depth = 100000;
  const std::string rtf =
      "{\\rtf1 " + std::string(depth, '{') + "\\b deep" + std::string(depth, '}') + " after}";
  EXPECT_EQ(Described(ReadRtf(rtf)), "<b>deep</> after");
  // Unclosed, too.
  EXPECT_EQ(ReadRtf("{\\rtf1 " + std::string(depth, '{') + "x").utf8, "x");
}

// Only the exact lowercase prefix at the first byte counts. A leading blank or \RTF fails, while a
// bare "{\rtf" passes.
TEST(RtfReaderTest, RecognisesRtfByItsHeader) {
  EXPECT_TRUE(IsRtf("{\\rtf1\\ansi}"));
  EXPECT_TRUE(IsRtf("{\\rtf"));
  EXPECT_FALSE(IsRtf(" {\\rtf1}"));
  EXPECT_FALSE(IsRtf("{\\RTF1}"));
  EXPECT_FALSE(IsRtf("plain text"));
  EXPECT_FALSE(IsRtf(""));
}

TEST(RtfReaderTest, DemoDiscDocument) {
  // As the demo disc writes its explanations.
  const RtfText rtf = ReadRtf(
      "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\r\n"
      "\\viewkind4\\uc1\\pard\\f0\\fs20 {\\b \\'c1\\'c8\\'d2}\\par\r\n"
      "\\'c1\\'e8\\'f2 \\endash  \\'e5\\'e4\\'e8\\'ed\\'e8\\'f6\\'e0.\\par\r\n}\r\n");
  // \fs20, set before the bold group, applies to every run. The \r\n line ends add no text, and
  // each \par becomes \n inside the same run. Of the two blanks after \endash, the first ends the
  // control word and the second is text.
  EXPECT_EQ(Described(rtf), "<b fs20>БИТ</><fs20>\nБит \u2013 единица.\n</>");
}

}  // namespace
}  // namespace velmora::viewer
