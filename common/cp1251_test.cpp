/*
 * Tests the Windows-1251 conversions and case folding: a round trip over all 256 bytes, known
 * texts, the handling of unmappable and malformed UTF-8, and a byte-by-byte check of the fold
 * tables against a case mapping written from Unicode code point ranges, which reaches the bytes
 * only through the converters.
 */
#include "common/cp1251.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velmora {
namespace {

// Includes byte 0, so the round trip also checks that it passes through unchanged.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Passes only if each of the 256 bytes decodes to a distinct code point that encodes back to it,
// the undefined 0x98 included.
TEST(Cp1251Test, EveryByteRoundTripsThroughUtf8) {
  const std::string bytes = AllBytes();
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(bytes)), bytes);
}

TEST(Cp1251Test, KnownTexts) {
  // "Привет, Ёж №5 €" in Windows-1251 and in UTF-8.
  const std::string cp1251 =
      "\xCF\xF0\xE8\xE2\xE5\xF2, \xA8\xE6 \xB9"
      "5 \x88";
  // This literal holds the expected UTF-8 bytes only when the source file is compiled as UTF-8.
  const std::string utf8 = "Привет, Ёж №5 €";
  EXPECT_EQ(Cp1251ToUtf8(cp1251), utf8);
  EXPECT_EQ(Utf8ToCp1251(utf8), cp1251);
  EXPECT_EQ(Cp1251ToUtf8("\xA5\xB4\xAA\xBA\xB2\xB3\xAF\xBF"), "ҐґЄєІіЇї");
}

TEST(Cp1251Test, UnmappableAndInvalidUtf8BecomeQuestionMarks) {
  const struct {
    std::string utf8, cp1251;
  } cases[] = {
      {"ä", "?"},               // Latin-1 letter the code page lacks
      {"a😀b", "a?b"},           // one character, four bytes
      {"\xC3", "?"},            // cut short
      {"\xC0\x80", "??"},       // overlong
      {"\xED\xA0\x80", "???"},  // surrogate
      {"\xFF\xFE", "??"},
      {"x\xD0", "x?"},
  };
  // The expected count of '?' follows the decoder: one per rejected byte and one per valid but
  // unmappable character, so the four-byte emoji gives one and the overlong pair gives two.
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
}

// Case mapping of a Unicode letter that the code page holds, from the Unicode charts: Latin
// A-Z, Cyrillic А-Я, Ѐ-Џ and Ґ.
char32_t UnicodeLower(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
  if (cp == 0x490) return 0x491;
  return cp;
}

char32_t UnicodeUpper(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;
  if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
  if (cp == 0x491) return 0x490;
  return cp;
}

// Reassembles only the one-, two- and three-byte UTF-8 forms.
char32_t DecodeOne(char byte) {
  const std::string utf8 = Cp1251ToUtf8(std::string(1, byte));
  const auto u = [&](size_t i) { return static_cast<char32_t>(static_cast<uint8_t>(utf8[i])); };
  if (utf8.size() == 1) return u(0);
  if (utf8.size() == 2) return ((u(0) & 0x1F) << 6) | (u(1) & 0x3F);
  return ((u(0) & 0x0F) << 12) | ((u(1) & 0x3F) << 6) | (u(2) & 0x3F);
}

// Builds UTF-8 by hand rather than with AppendUtf8, and yields "?" for a code point without a
// byte, so a fold that leaves the code page shows up as a mismatch.
std::string EncodeOne(char32_t cp) {
  std::string utf8;
  if (cp < 0x80) {
    utf8 += static_cast<char>(cp);
  } else if (cp < 0x800) {
    utf8 += static_cast<char>(0xC0 | (cp >> 6));
    utf8 += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    utf8 += static_cast<char>(0xE0 | (cp >> 12));
    utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return Utf8ToCp1251(utf8);
}

TEST(Cp1251Test, LocaleFoldingFollowsTheCodePagesCasePairsOnEveryByte) {
  int pairs = 0;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const char32_t cp = DecodeOne(byte);
    const std::string lower = EncodeOne(UnicodeLower(cp));
    const std::string upper = EncodeOne(UnicodeUpper(cp));
    EXPECT_EQ(std::string(1, LocaleLower(byte)), lower) << "byte " << b;
    EXPECT_EQ(std::string(1, LocaleUpper(byte)), upper) << "byte " << b;
    // A byte counts as a capital when its Unicode lowercase lands on a different byte.
    if (lower != std::string(1, byte)) ++pairs;
  }
  // 26 + 32 + 15 = 73; a pair added to or missing from kExtraPairs changes this count.
  EXPECT_EQ(pairs, 26 + 32 + 15);  // Latin, А-Я, and the fifteen other Cyrillic capitals
}

TEST(Cp1251Test, AsciiFoldingTouchesOnlyLatinLetters) {
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const bool capital = b >= 'A' && b <= 'Z';
    const bool small = b >= 'a' && b <= 'z';
    EXPECT_EQ(AsciiLower(byte), capital ? static_cast<char>(b + 32) : byte) << b;
    EXPECT_EQ(AsciiUpper(byte), small ? static_cast<char>(b - 32) : byte) << b;
  }
}

TEST(Cp1251Test, FoldingTextsKeepsTheirLength) {
  // The explicit length and the separate byte 0 keep a NUL in the middle, which both folds must
  // pass through while changing the bytes around it.
  const std::string text = std::string("Ab\xC0\xE0\xA8\xB8\x80", 7) + std::string(1, '\0') + "Z";
  EXPECT_EQ(LocaleLower(text),
            std::string("ab\xE0\xE0\xB8\xB8\x90", 7) + std::string(1, '\0') + "z");
  EXPECT_EQ(LocaleUpper(text),
            std::string("AB\xC0\xC0\xA8\xA8\x80", 7) + std::string(1, '\0') + "Z");
  // Byte 0xC0 has a LocaleLower partner, yet the ASCII folds leave it alone.
  EXPECT_EQ(AsciiLower("\xC0"
                       "AZ"),
            "\xC0"
            "az");
  EXPECT_EQ(AsciiUpper("\xE0"
                       "az"),
            "\xE0"
            "AZ");
}

}  // namespace
}  // namespace velmora
