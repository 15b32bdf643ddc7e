// Listing a folder's files by a name pattern, as the page search needs it: regular files only,
// hidden ones included, folders never.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// True when the Windows-1251 name matches the pattern, ignoring case by the locale folding;
// "*" stands for any run of characters (none included), "?" for exactly one.
bool MatchesNamePattern(std::string_view name, std::string_view pattern);

class FolderListing {
 public:
  virtual ~FolderListing() = default;

  // Names (Windows-1251, without the folder) of the files directly inside the Windows-style
  // folder (with or without a trailing backslash) whose names match the pattern. A missing or
  // unreadable folder gives an empty list.
  virtual std::vector<std::string> MatchingFiles(std::string_view folder,
                                                 std::string_view pattern) const = 0;
};

}  // namespace velmora
