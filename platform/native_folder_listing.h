#pragma once

#include "platform/folder_listing.h"
#include "platform/native_paths.h"

namespace velmora {

// Lists the native folder that NativePaths maps the Windows folder to. Names come back sorted by
// byte order, so that the order does not depend on the file system.
class NativeFolderListing : public FolderListing {
 public:
  // paths must outlive the listing.
  explicit NativeFolderListing(const NativePaths& paths) : paths_(paths) {}

  std::vector<std::string> MatchingFiles(std::string_view folder,
                                         std::string_view pattern) const override;

 private:
  const NativePaths& paths_;
};

}  // namespace velmora
