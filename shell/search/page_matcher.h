// The test of one page: whether its text, without markup, holds the query, and its title.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/search/substring_finder.h"

namespace velmora {

// A page's text is its lines (by the text-line rule) each preceded by one blank, folded to lower
// case unless the search tells the cases apart, without markup (StripMarkup). Each page is read
// once, in pieces, whatever its size; one matcher serves any number of pages with the same
// buffers.
class PageMatcher {
 public:
  // query: Windows-1251, folded here unless case_sensitive. An empty query is in no page.
  PageMatcher(std::string_view query, bool case_sensitive);
  ~PageMatcher();
  PageMatcher(const PageMatcher&) = delete;
  PageMatcher& operator=(const PageMatcher&) = delete;

  // Whether the page holds the query as a plain substring; title gets the page's title (see
  // TitleLines), or stays empty when the page cannot be opened or read, which holds nothing.
  bool Matches(const std::filesystem::path& page, std::string& title);

 private:
  class Scan;

  const std::string query_;
  const bool case_sensitive_;
  std::optional<SubstringFinder> finder_;  // none for the empty query
  std::unique_ptr<char[]> input_;
  std::unique_ptr<char[]> output_;
};

// One page tested with a matcher of its own.
bool FindTextInFile(std::string_view query, const std::filesystem::path& page, bool case_sensitive,
                    std::string& title);

}  // namespace velmora
