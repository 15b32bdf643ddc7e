// The forms a registry file comes in. Files written by hand or by older tools are 8-bit text with
// the header "REGEDIT4"; the system's registry editor exports "Windows Registry Editor Version
// 5.00" files in UTF-16LE with a byte-order mark, and such files are often saved again as UTF-8,
// with or without a mark. Inside, every form is Windows-1251 text.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::string_view kUnicodeRegeditHeader = "Windows Registry Editor Version 5.00";

enum class RegeditEncoding { kAnsi, kUtf8, kUtf8WithMark, kUtf16WithMark };

struct DecodedRegedit {
  std::string text;  // Windows-1251; characters the code page lacks read as "?"
  RegeditEncoding encoding = RegeditEncoding::kAnsi;
  // Whether encoding the text again gives the file's very bytes: only then can a change keep
  // every other line of the file as it was.
  bool exact = true;
};

// A mark tells a Unicode form; so does the Unicode header without a mark (UTF-8); anything else is
// 8-bit text. Forms with a mark the store does not write (UTF-16BE, UTF-32) read as empty and are
// not exact.
DecodedRegedit DecodeRegedit(std::string_view bytes);
std::string EncodeRegedit(std::string_view text, RegeditEncoding encoding);

// Text data of Unicode files (hex(1), hex(2), hex(7)) is UTF-16LE.
std::string Utf16LeToCp1251(std::string_view utf16le);
std::string Cp1251ToUtf16Le(std::string_view cp1251);

}  // namespace velmora
