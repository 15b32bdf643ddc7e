/*
 * Implements the start-up text helpers by plain scanning: ReplaceAll copies the text one character
 * at a time, and SplitFirstToken cuts one item off the front of a string the caller keeps between
 * calls.
 */
#include "shell/startup_text.h"

#include <utility>

namespace velmora::shell {

std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement) {
  std::string result;
  size_t position = 0;
  while (position < text.size()) {
    // substr clamps at the end of the text, so a tail shorter than the pattern never matches and
    // is copied character by character.
    if (text.substr(position, pattern.size()) == pattern) {
      result += replacement;
      position += pattern.size();
    } else {
      result += text[position++];
    }
  }
  return result;
}

std::string SplitFirstToken(std::string& text, std::string_view separator) {
  const size_t found = text.find(separator);
  // std::exchange moves the whole text out as the item and leaves the caller's string empty, which
  // ends a caller's split loop.
  if (found == std::string::npos) return std::exchange(text, {});
  std::string item = text.substr(0, found);
  text.erase(0, found + separator.size());
  return item;
}

}  // namespace velmora::shell
