// The title of a page, read the quick way: the text after "<title>" on the first line that has a
// non-empty one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

// The title on one line (Windows-1251): the tags matched ignoring case, the title in its own
// case, up to the first "</title>" of the line or else to the line's end. Empty when there is no
// "<title>" or the title is empty (also when "</title>" stands before "<title>").
std::string TitleInLine(std::string_view line);

// The title of the first line that has a non-empty one; empty when the file cannot be read or
// has none. Never throws for the file's sake.
std::string ReadHTMLTitle(const std::filesystem::path& file);

}  // namespace velmora
