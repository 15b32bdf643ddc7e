// page-search [--case-sensitive] FOLDER QUERY: the shell's page search over FOLDER. The query is
// UTF-8; each matching page prints as "path<TAB>title" in Windows-1251, in the search's order.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/cp1251.h"
#include "platform/native_folder_listing.h"
#include "platform/native_paths.h"
#include "shell/search/page_search.h"

namespace {

int Usage() {
  std::fputs("usage: page-search [--case-sensitive] FOLDER QUERY\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  int arg = 1;
  bool case_sensitive = false;
  // The option is recognised only before the folder.
  if (arg < argc && std::string_view(argv[arg]) == "--case-sensitive") {
    case_sensitive = true;
    ++arg;
  }
  if (argc - arg != 2) return Usage();
  std::string folder = argv[arg];
  std::error_code error;
  // The error_code form gives false instead of throwing when the folder cannot be examined.
  if (!std::filesystem::is_directory(folder, error)) {
    std::fprintf(stderr, "page-search: %s is not a folder\n", folder.c_str());
    return 2;
  }
  // The slash lets the printed paths be the folder followed directly by the file name.
  if (!folder.ends_with('/')) folder += '/';

  const velmora::NativePaths paths(folder);
  const velmora::NativeFolderListing listing(paths);
  const std::string shown_folder = velmora::Utf8ToCp1251(folder);
  for (const velmora::FoundPage& page :
       velmora::SearchPages(listing, paths, paths.ProgramFolder(),
                            velmora::Utf8ToCp1251(argv[arg + 1]), case_sensitive)) {
    // Each found path begins with ProgramFolder(), the Windows-style folder that was searched, so
    // cutting its length leaves the file name. That name is printed after the folder as given: for
    // "/tmp/p" and a.htm, "/tmp/p/a.htm".
    const std::string line =
        shown_folder + page.path.substr(paths.ProgramFolder().size()) + '\t' + page.title + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  // Exit 1 when the output cannot be flushed.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
