// The full-text search over the pages of the shell folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class FolderListing;
class NativePaths;

// Windows-1251 texts; path is Windows-style, the search folder followed by the file name.
struct FoundPage {
  std::string title;
  std::string path;

  bool operator==(const FoundPage&) const = default;
};

// Every "*.htm" file directly inside folder (a Windows-style path, with or without its trailing
// backslash), in the listing's order, tested by PageMatcher; the pages that hold the query, each
// with its title. An empty query finds nothing.
std::vector<FoundPage> SearchPages(const FolderListing& listing, const NativePaths& paths,
                                   std::string_view folder, std::string_view query,
                                   bool case_sensitive);

}  // namespace velmora
