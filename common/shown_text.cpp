/*
 * Copies Windows-1251 text, keeping at most kLongestShownLine characters on each line.
 */
#include "common/shown_text.h"

#include <algorithm>

namespace velmora {

std::string CutLongLines(std::string_view cp1251) {
  std::string shown;
  shown.reserve(std::min(cp1251.size(), kLongestShownLine + 1));
  std::size_t column = 0;
  for (const char c : cp1251) {
    if (c == '\r' || c == '\n') {
      column = 0;
    } else if (++column > kLongestShownLine) {
      // Only the first excess character adds the ellipsis, so a 1003-character line becomes 1000
      // characters plus one.
      if (column == kLongestShownLine + 1) shown += '\x85';  // the ellipsis of Windows-1251
      continue;
    }
    shown += c;
  }
  return shown;
}

}  // namespace velmora
