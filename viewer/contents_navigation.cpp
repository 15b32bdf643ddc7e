/*
 * Works on outline lines and node texts in their stored byte form. PageNameOf cuts a name from a
 * line's marker with plain byte searches, and FindTitle lower-cases both query and texts with
 * LocaleLower before a substring search. Neither function keeps state.
 */
#include "viewer/contents_navigation.h"

#include <algorithm>

#include "common/cp1251.h"

namespace velmora::viewer {
namespace {

void EraseFirst(std::string& text, std::string_view part) {
  const size_t at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
}

// Compared unsigned, so only bytes up to 0x20 are trimmed and bytes from 0x80 up are kept.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string PageNameOf(std::string_view line) {
  const size_t open = line.find('<');
  // Both searches cover the whole line: a '>' before the '<' makes close smaller than start, and
  // the result is empty.
  const size_t close = line.find('>');
  const size_t start = open == std::string_view::npos ? 0 : open + 1;
  if (close == std::string_view::npos || close < start) return {};
  std::string name(line.substr(start, close - start));
  EraseFirst(name, "file");
  EraseFirst(name, "=");
  size_t first = 0;
  while (first < name.size() && IsBlankOrControl(name[first])) ++first;
  size_t last = name.size();
  while (last > first && IsBlankOrControl(name[last - 1])) --last;
  return name.substr(first, last - first);
}

std::optional<int> FindTitle(const std::vector<OutlineNode>& nodes, int selected,
                             std::string_view query) {
  if (query.empty()) return std::nullopt;
  const std::string wanted = LocaleLower(query);
  // Clamping selected + 1 lets -1 start at node 0, and the selected node itself is never tested.
  for (size_t j = std::max(selected + 1, 0); j < nodes.size(); ++j) {
    if (LocaleLower(nodes[j].text).find(wanted) != std::string::npos) return static_cast<int>(j);
  }
  return std::nullopt;
}

}  // namespace velmora::viewer
