/*
 * Converts between Windows-1251 bytes and UTF-8 and folds the case of Windows-1251 text, all
 * through tables built at compile time. Decoding looks each high byte up in kHighHalf. Encoding
 * first validates one UTF-8 sequence with DecodeUtf8, then looks the code point up in kEncode,
 * which inverts kHighHalf. Case folding is a lookup in kCase, which MakeCaseTables derives from
 * the A-Z block, the 0xC0-0xDF block and kExtraPairs. AppendUtf8 serves both the decoder here and
 * callers of the header.
 */
#include "common/cp1251.h"

#include <array>
#include <cstdint>

namespace velmora {
namespace {

// Code points of the bytes 0x80-0xFF.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// Capital and small byte of every case pair outside A-Z and А-я.
constexpr std::array<std::pair<uint8_t, uint8_t>, 15> kExtraPairs = {{
    {0x80, 0x90},  // Ђ ђ
    {0x81, 0x83},  // Ѓ ѓ
    {0x8A, 0x9A},  // Љ љ
    {0x8C, 0x9C},  // Њ њ
    {0x8D, 0x9D},  // Ќ ќ
    {0x8E, 0x9E},  // Ћ ћ
    {0x8F, 0x9F},  // Џ џ
    {0xA1, 0xA2},  // Ў ў
    {0xA3, 0xBC},  // Ј ј
    {0xA5, 0xB4},  // Ґ ґ
    {0xA8, 0xB8},  // Ё ё
    {0xAA, 0xBA},  // Є є
    {0xAF, 0xBF},  // Ї ї
    {0xB2, 0xB3},  // І і
    {0xBD, 0xBE},  // Ѕ ѕ
}};

// Two 256-entry byte maps indexed by the unsigned byte value; a byte with no case partner maps to
// itself.
struct CaseTables {
  std::array<uint8_t, 256> lower{};
  std::array<uint8_t, 256> upper{};
};

constexpr CaseTables MakeCaseTables() {
  CaseTables t;
  for (int b = 0; b < 256; ++b) t.lower[b] = t.upper[b] = static_cast<uint8_t>(b);
  // Sets only the capital's lower entry and the small byte's upper entry, so every byte outside a
  // pair keeps the identity mapping from the loop above.
  auto pair = [&t](int capital, int small) {
    t.lower[capital] = static_cast<uint8_t>(small);
    t.upper[small] = static_cast<uint8_t>(capital);
  };
  for (int b = 'A'; b <= 'Z'; ++b) pair(b, b + 32);
  // The block 0xC0-0xDF pairs with 0xE0-0xFF at the same distance as A-Z to a-z, e.g. 0xC0 folds
  // down to 0xE0.
  for (int b = 0xC0; b <= 0xDF; ++b) pair(b, b + 32);
  for (auto [capital, small] : kExtraPairs) pair(capital, small);
  return t;
}

constexpr CaseTables kCase = MakeCaseTables();

struct EncodeTable {
  // Byte for each code point below 0x2200 that the code page holds, 0 where none.
  std::array<uint8_t, 0x2200> byte_of{};
};

constexpr EncodeTable MakeEncodeTable() {
  EncodeTable t;
  // Inverts kHighHalf; 0 can mark a missing byte because every stored byte is 0x80 + i and never
  // 0. A code point at or above 0x2200 added to kHighHalf would need a larger array.
  for (int i = 0; i < 128; ++i) t.byte_of[kHighHalf[i]] = static_cast<uint8_t>(0x80 + i);
  return t;
}

constexpr EncodeTable kEncode = MakeEncodeTable();

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not valid UTF-8.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp) {
  // Precondition: i < text.size(). The lead byte fixes the length and the smallest code point that
  // length may carry; a stray continuation byte or a lead of 0xF8 and above falls to the last
  // branch and is rejected.
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  size_t length;
  char32_t min;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, min = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, min = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, e.g. a lone C3.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, values past U+10FFFF and surrogates are rejected after assembly; e.g. C0 80
  // assembles to 0, which is below the minimum 0x80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// Works on a copy byte by byte, so the length and any embedded byte 0 are kept.
template <typename Fold>
std::string MapBytes(std::string_view text, Fold fold) {
  std::string out(text);
  for (char& c : out) c = fold(c);
  return out;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  // Only a hint: a high byte takes two or three UTF-8 bytes depending on its code point.
  out.reserve(cp1251.size() * 2);
  for (char c : cp1251) {
    const auto b = static_cast<uint8_t>(c);
    // Bytes below 0x80, byte 0 included, are the same in both encodings.
    if (b < 0x80) {
      out += c;
    } else {
      AppendUtf8(out, kHighHalf[b - 0x80]);
    }
  }
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp;
    const size_t length = DecodeUtf8(utf8, i, cp);
    // An invalid sequence costs one '?' and advances one byte, then decoding resumes, so C0 80
    // gives two '?' and a three-byte surrogate gives three.
    if (length == 0) {
      out += '?';
      ++i;
      continue;
    }
    i += length;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < kEncode.byte_of.size() && kEncode.byte_of[cp] != 0) {
      out += static_cast<char>(kEncode.byte_of[cp]);
    } else {
      out += '?';
    }
  }
  return out;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
std::string AsciiLower(std::string_view text) {
  return MapBytes(text, [](char c) { return AsciiLower(c); });
}
std::string AsciiUpper(std::string_view text) {
  return MapBytes(text, [](char c) { return AsciiUpper(c); });
}

// The cast through uint8_t keeps bytes 0x80-0xFF, negative as a signed char, inside the 0-255
// index range.
char LocaleLower(char c) { return static_cast<char>(kCase.lower[static_cast<uint8_t>(c)]); }
char LocaleUpper(char c) { return static_cast<char>(kCase.upper[static_cast<uint8_t>(c)]); }
std::string LocaleLower(std::string_view text) {
  return MapBytes(text, [](char c) { return LocaleLower(c); });
}
std::string LocaleUpper(std::string_view text) {
  return MapBytes(text, [](char c) { return LocaleUpper(c); });
}

// The byte count follows from the thresholds; e.g. U+0401 takes the two-byte branch: 0x401 >> 6 =
// 0x10 gives 0xD0, and 0x401 & 0x3F = 0x01 gives 0x81.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace velmora
