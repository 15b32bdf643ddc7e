#include "platform/native_folder_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/cp1251.h"
#include "common/path_text.h"

namespace velmora {
namespace fs = std::filesystem;

bool MatchesNamePattern(std::string_view name, std::string_view pattern) {
  // Greedy matching that backtracks only to the last "*": linear in practice, never recursive,
  // so a long name or a pattern full of stars cannot blow up.
  size_t n = 0, p = 0;
  size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || LocaleLower(pattern[p]) == LocaleLower(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> NativeFolderListing::MatchingFiles(std::string_view folder,
                                                            std::string_view pattern) const {
  std::vector<std::string> names;
  const fs::path native_folder = paths_.ToNative(EnsureTrailingBackslash(folder));
  std::error_code error;
  fs::directory_iterator it(native_folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    // A backslash inside a native name has no Windows form that would lead back to the file.
    if (it->path().filename().native().find('\\') != std::string::npos) continue;
    // Only the type is asked for, never the contents, so a fifo cannot block the listing; the
    // status follows symbolic links.
    std::error_code status_error;
    if (!it->is_regular_file(status_error)) continue;
    std::string windows_path = paths_.ToWindows(it->path());
    std::string name = windows_path.substr(windows_path.rfind('\\') + 1);
    if (MatchesNamePattern(name, pattern)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace velmora
