/*
 * RtfDocument wraps Windows-1251 paragraphs in a fixed header that declares code page 1251 and one
 * Arial font. Escaped keeps every output byte printable ASCII.
 */
#include "tools/demo_disc/rtf_writer.h"

namespace velmora::demo {
namespace {

// Backslash and braces get a backslash in front. Bytes below 0x20 or from 0x80 up become \'xx in
// lowercase hex, so 0xC0 gives \'c0.
std::string Escaped(const std::string& cp1251) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : cp1251) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (byte >= 0x80 || byte < 0x20) {
      out += "\\'";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string RtfDocument(const std::vector<std::string>& paragraphs) {
  std::string out =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\r\n"
      "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    // Only the first paragraph sits in a bold group, and each paragraph ends with \par and CR LF.
    out += i == 0 ? "{\\b " + Escaped(paragraphs[i]) + "}" : Escaped(paragraphs[i]);
    out += "\\par\r\n";
  }
  out += "}\r\n";
  return out;
}

}  // namespace velmora::demo
