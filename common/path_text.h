// Small helpers on Windows-style path texts.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// An empty path stays empty; otherwise a backslash is appended unless the path ends in one.
std::string EnsureTrailingBackslash(std::string_view path);

// Removes one leading backslash, if there is one.
std::string StripLeadingBackslash(std::string_view path);

}  // namespace velmora
