// Plain substring search for the page search's inner loop.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

class SubstringFinder {
 public:
  // needle: not empty.
  explicit SubstringFinder(std::string_view needle) : needle_(needle) {}

  // Whether [begin, end) holds the needle.
  bool In(const char* begin, const char* end) const;

 private:
  std::string needle_;
};

}  // namespace velmora
