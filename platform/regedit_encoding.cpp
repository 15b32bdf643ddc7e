/*
 * Converts the byte forms of a regedit file to and from Windows-1251 text. DecodeRegedit picks the
 * form from the opening bytes. UTF-16 big-endian and UTF-32 marks give empty text. UTF-16LE with a
 * mark, UTF-8 with a mark, and UTF-8 starting with kUnicodeRegeditHeader are decoded to
 * Windows-1251, and anything else passes through unchanged as ANSI. For decoded forms it
 * re-encodes the text with EncodeRegedit and records whether the input comes back byte for byte.
 */
#include "platform/regedit_encoding.h"

#include <cstdint>

#include "common/cp1251.h"

namespace velmora {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
// The explicit length is needed because the literals hold NUL bytes, where the one-argument
// constructor would stop.
constexpr std::string_view kUtf32LeMark("\xFF\xFE\0\0", 4);
constexpr std::string_view kUtf32BeMark("\0\0\xFE\xFF", 4);
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16Le(std::string& out, char16_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

// The caller must ensure that i + 1 is in range. The low byte comes first.
char16_t UnitAt(std::string_view bytes, std::size_t i) {
  return static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) |
                               static_cast<std::uint8_t>(bytes[i + 1]) << 8);
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// Broken pairs and an odd last byte become U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes) {
  std::string utf8;
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = UnitAt(bytes, i);
    // A high surrogate joins the next unit only when that unit is a low surrogate. For example,
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (IsHighSurrogate(unit) && i + 3 < bytes.size() && IsLowSurrogate(UnitAt(bytes, i + 2))) {
      AppendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (UnitAt(bytes, i + 2) - 0xDC00));
      i += 2;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(utf8, kReplacement);
    } else {
      AppendUtf8(utf8, unit);
    }
  }
  // The loop stops with one byte left only when the input length is odd.
  if (i < bytes.size()) AppendUtf8(utf8, kReplacement);
  return utf8;
}

}  // namespace

std::string Utf16LeToCp1251(std::string_view utf16le) {
  return Utf8ToCp1251(Utf16LeToUtf8(utf16le));
}

std::string Cp1251ToUtf16Le(std::string_view cp1251) {
  // Every character of the code page lies in the Basic Multilingual Plane: one UTF-16 unit, one to
  // three UTF-8 bytes.
  const std::string utf8 = Cp1251ToUtf8(cp1251);
  std::string utf16le;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = [&](std::size_t k) { return static_cast<char16_t>(utf8[k] & 0xFF); };
    // Only one- to three-byte sequences can occur here. A two-byte lead below 0xE0 works like
    // this: D0 96 gives ((0x10) << 6) | 0x16 = 0x416.
    if (byte(i) < 0x80) {
      AppendUtf16Le(utf16le, byte(i));
      i += 1;
    } else if (byte(i) < 0xE0) {
      AppendUtf16Le(utf16le, ((byte(i) & 0x1F) << 6) | (byte(i + 1) & 0x3F));
      i += 2;
    } else {
      AppendUtf16Le(utf16le,
                    ((byte(i) & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F));
      i += 3;
    }
  }
  return utf16le;
}

DecodedRegedit DecodeRegedit(std::string_view bytes) {
  // The UTF-32LE mark begins with the UTF-16LE mark, so these refusals must be checked before the
  // UTF-16LE branch.
  for (std::string_view mark : {kUtf16BeMark, kUtf32LeMark, kUtf32BeMark}) {
    if (bytes.starts_with(mark)) return {"", RegeditEncoding::kAnsi, false};
  }
  DecodedRegedit decoded;
  if (bytes.starts_with(kUtf16LeMark)) {
    decoded = {Utf16LeToCp1251(bytes.substr(kUtf16LeMark.size())), RegeditEncoding::kUtf16WithMark};
  } else if (bytes.starts_with(kUtf8Mark)) {
    decoded = {Utf8ToCp1251(bytes.substr(kUtf8Mark.size())), RegeditEncoding::kUtf8WithMark};
  } else if (bytes.starts_with(kUnicodeRegeditHeader)) {
    decoded = {Utf8ToCp1251(bytes), RegeditEncoding::kUtf8};
  } else {
    return {std::string(bytes), RegeditEncoding::kAnsi};
  }
  // Input that does not survive re-encoding is not exact; for example, a broken surrogate decodes
  // to U+FFFD, which re-encodes differently.
  decoded.exact = EncodeRegedit(decoded.text, decoded.encoding) == bytes;
  return decoded;
}

std::string EncodeRegedit(std::string_view text, RegeditEncoding encoding) {
  switch (encoding) {
    case RegeditEncoding::kUtf16WithMark:
      return std::string(kUtf16LeMark) + Cp1251ToUtf16Le(text);
    case RegeditEncoding::kUtf8WithMark:
      return std::string(kUtf8Mark) + Cp1251ToUtf8(text);
    case RegeditEncoding::kUtf8:
      return Cp1251ToUtf8(text);
    // kAnsi leaves the switch and returns the text unchanged.
    case RegeditEncoding::kAnsi:
      break;
  }
  return std::string(text);
}

}  // namespace velmora
