// What the contents tree opens and finds: the page named by an entry's marker, and the title
// search over the entries.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/outline.h"

namespace velmora::viewer {

// The page name in a line's marker: what lies between its first "<" and its first ">" (from the
// start of the line when there is no "<"; nothing when there is no ">" after it), less the first
// "file" and then the first "=", without blanks and control characters at either end.
std::string PageNameOf(std::string_view line);

// The first node after `selected` whose text holds `query`, both lower-cased by the system's
// rules; the search never wraps around, and an empty query finds nothing.
std::optional<int> FindTitle(const std::vector<OutlineNode>& nodes, int selected,
                             std::string_view query);

}  // namespace velmora::viewer
