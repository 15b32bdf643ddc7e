// The shell folder's own pages, in UTF-8 with "\n" line ends.
#pragma once

#include <string>
#include <vector>

namespace velmora::demo {

struct PageText {
  std::string file_name;
  std::string utf8;
};

// index.htm, help.htm, products.htm and a few more: titles on one line, Cyrillic text, a word
// split by bold tags, numeric character references, and links with link commands.
std::vector<PageText> ShellPages();

}  // namespace velmora::demo
