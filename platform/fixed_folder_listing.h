// Test double: folders whose file names the test chooses.
#pragma once

#include <map>

#include "common/path_text.h"
#include "platform/folder_listing.h"

namespace velmora {

class FixedFolderListing : public FolderListing {
 public:
  // The files of a folder (its path compared byte for byte, trailing backslash optional), in the
  // order the listing returns them; a folder never set lists nothing.
  void SetFiles(std::string_view folder, std::vector<std::string> names) {
    folders_[EnsureTrailingBackslash(folder)] = std::move(names);
  }

  std::vector<std::string> MatchingFiles(std::string_view folder,
                                         std::string_view pattern) const override {
    std::vector<std::string> matching;
    const auto found = folders_.find(EnsureTrailingBackslash(folder));
    if (found == folders_.end()) return matching;
    for (const std::string& name : found->second) {
      if (MatchesNamePattern(name, pattern)) matching.push_back(name);
    }
    return matching;
  }

 private:
  std::map<std::string, std::vector<std::string>> folders_;
};

}  // namespace velmora
