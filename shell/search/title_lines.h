// The title of a page as the search lists it, read from the page's lines as they go by.
#pragma once

#include <cstddef>
#include <string>

namespace velmora {

// A title line is a line that holds "<title>" in any letter case; only the first one in a line
// counts. Its title is the text from just after that tag up to the first "</title>" of the line,
// or to the line end when the line has none; a "</title>" before the "<title>" gives an empty
// title. Markup and references inside the title stay as written. Every title line replaces the
// title, so the last one of a page wins, and a page without one has an empty title.
class TitleLines {
 public:
  // [begin, end) continues the page; a carriage return ends a line (the line feed after it
  // never matters here, and the caller stops at byte 26). Bytes up to peek_end may be looked at,
  // so a tag that starts before end is seen whole: peek_end is at least 8 bytes past end unless
  // the text ends sooner.
  void Feed(const char* begin, const char* end, const char* peek_end);

  // The title of the page; leaves the reader ready for the next page.
  std::string Take();

 private:
  enum class State { kSeeking, kInTitle, kDone };

  void EndLine();

  State state_ = State::kSeeking;
  bool closed_before_ = false;  // a "</title>" came first in this line
  size_t skip_ = 0;             // the rest of a "<title>" seen whole past the last piece's end
  std::string title_;
};

}  // namespace velmora
