/*
 * Runs the page search over one folder: one PageMatcher, built once from the query, tests each
 * "*.htm" name the listing gives through its native path. The matches keep the listing's order and
 * their Windows-style paths.
 */
#include "shell/search/page_search.h"

#include "common/path_text.h"
#include "platform/folder_listing.h"
#include "platform/native_paths.h"
#include "shell/search/page_matcher.h"

namespace velmora {

std::vector<FoundPage> SearchPages(const FolderListing& listing, const NativePaths& paths,
                                   std::string_view folder, std::string_view query,
                                   bool case_sensitive) {
  std::vector<FoundPage> found;
  // Returns before the listing is asked.
  if (query.empty()) return found;
  const std::string search_folder = EnsureTrailingBackslash(folder);
  PageMatcher matcher(query, case_sensitive);
  std::string title;
  for (const std::string& name : listing.MatchingFiles(search_folder, "*.htm")) {
    std::string path = search_folder + name;
    if (matcher.Matches(paths.ToNative(path), title)) found.push_back({title, std::move(path)});
  }
  return found;
}

}  // namespace velmora
