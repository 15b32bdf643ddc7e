#include "common/path_text.h"

namespace velmora {

// Windows-1251 is a single-byte code page, so the last byte is the last character.
std::string EnsureTrailingBackslash(std::string_view path) {
  std::string result(path);
  if (!result.empty() && result.back() != '\\') result += '\\';
  return result;
}

std::string StripLeadingBackslash(std::string_view path) {
  if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  return std::string(path);
}

}  // namespace velmora
