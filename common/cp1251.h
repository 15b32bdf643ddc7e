// Windows-1251 text: the programs keep every text as Windows-1251 bytes and convert only at the
// edges (widgets, URIs, native file names).
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Every byte maps to one code point; the one byte the code page leaves undefined (0x98) maps to
// U+0098 so that no byte is lost on the way through UTF-8.
std::string Cp1251ToUtf8(std::string_view cp1251);

// Characters without a Windows-1251 byte, and bytes that are not valid UTF-8, become "?".
std::string Utf8ToCp1251(std::string_view utf8);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);

// Only A-Z and a-z change.
char AsciiLower(char c);
std::string AsciiLower(std::string_view text);
char AsciiUpper(char c);
std::string AsciiUpper(std::string_view text);

// The system's case mapping of Windows-1251 text (CharLowerBuffA, CharUpperBuffA): Latin letters,
// А-Я and Ё, and the other Cyrillic pairs of the code page. Length never changes.
char LocaleLower(char c);
std::string LocaleLower(std::string_view text);
char LocaleUpper(char c);
std::string LocaleUpper(std::string_view text);

}  // namespace velmora
