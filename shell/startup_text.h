// Text helpers of the shell's start-up: title line breaks and the extension list.
#pragma once

#include <string>
#include <string_view>

namespace velmora::shell {

// Every non-overlapping match of pattern (never empty), found from left to right with case
// counted, replaced; the replacement is never searched again.
std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement);

// The text before the first separator; text keeps what follows it. Without a separator the item
// is the whole text and text becomes empty.
std::string SplitFirstToken(std::string& text, std::string_view separator);

}  // namespace velmora::shell
