/*
 * Maps paths between the programs' Windows form (backslash separators, Windows-1251 text) and
 * native paths. The constructor stores the program folder in both forms, each ending in a
 * separator, and the two conversions rely on those prefixes. ToNative strips the folder prefix or
 * a leading backslash, splits on backslashes and resolves each component on disk, falling back to
 * a case-insensitive lookup when the name as written does not exist. ToWindows only swaps the
 * prefix and converts the text, with no disk access.
 */
#include "platform/native_paths.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "common/cp1251.h"
#include "common/path_text.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string NativeToWindowsText(std::string_view native) {
  std::string text = Utf8ToCp1251(native);
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

// Empty components are dropped, so doubled, leading or trailing backslashes add nothing:
// "data\\\\x" gives {"data", "x"} and "\\a\\" gives {"a"}.
std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> components;
  while (!path.empty()) {
    const auto end = path.find('\\');
    const std::string_view component = path.substr(0, end);
    if (!component.empty()) components.push_back(component);
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return components;
}

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The entry of `folder` whose name, taken as Windows-1251, equals `name` ignoring case. Names that
// Windows-1251 cannot spell compare with "?" in those places, so they too are found again.
// Where several match, a file beats a folder (a folder is only wanted when a backslash follows),
// then the smallest name keeps the choice independent of the directory order.
std::optional<std::string> FindIgnoringCase(const fs::path& folder, std::string_view name,
                                            bool folders_only) {
  const std::string wanted = LocaleLower(name);
  std::optional<std::pair<bool, std::string>> best;  // (is a folder, name)
  std::error_code error;
  // An empty folder means the current directory, so "." is listed instead. Any iteration error
  // ends the loop, keeping whatever best match was found so far.
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder,
                            fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (LocaleLower(Utf8ToCp1251(entry)) != wanted) continue;
    const bool is_folder = IsFolder(it->path());
    if (folders_only && !is_folder) continue;
    // Pairs compare the flag first, so a file (false) sorts before a folder (true), and then the
    // names compare bytewise. For example, the file "orvanti" and the folder "ORVANTI" both match
    // "Orvanti", and the file wins unless folders_only is set.
    std::pair<bool, std::string> candidate(is_folder, std::move(entry));
    if (!best || candidate < *best) best = std::move(candidate);
  }
  if (!best) return std::nullopt;
  return best->second;
}

}  // namespace

// Normalizing and appending "" yields a trailing separator, so "/tmp/d" and "/tmp/d/" give the
// same folder. The prefix tests below also cannot then match a sibling such as "/tmp/dx".
NativePaths::NativePaths(fs::path program_folder)
    : program_folder_native_(fs::absolute(program_folder).lexically_normal() / "") {
  program_folder_windows_ =
      EnsureTrailingBackslash(NativeToWindowsText(program_folder_native_.string()));
}

NativePaths NativePaths::ForRunningProgram() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  // If /proc/self/exe cannot be read, the current directory is taken as the program folder.
  return NativePaths(error ? fs::current_path() : executable.parent_path());
}

fs::path NativePaths::ToNative(std::string_view windows_path) const {
  fs::path native;
  std::string_view rest = windows_path;
  if (rest.starts_with(program_folder_windows_)) {
    native = program_folder_native_;
    rest.remove_prefix(program_folder_windows_.size());
  } else if (rest.starts_with('\\')) {
    native = "/";
  }
  // This is taken before splitting, because SplitComponents drops the empty component after a
  // trailing backslash.
  const bool names_folder = rest.ends_with('\\');
  const std::vector<std::string_view> components = SplitComponents(rest);
  for (size_t i = 0; i < components.size(); ++i) {
    const std::string_view component = components[i];
    const fs::path exact = native / Cp1251ToUtf8(component);
    // Every component but the last must be a folder, and the last one too when a backslash follows
    // it.
    const bool must_be_folder = names_folder || i + 1 < components.size();
    std::error_code error;
    if (component == "." || component == ".." ||
        (must_be_folder ? IsFolder(exact) : fs::exists(fs::symlink_status(exact, error)))) {
      native = exact;
    } else if (auto match = FindIgnoringCase(native, component, must_be_folder)) {
      native /= *match;
    } else {
      // With no match, the spelling is kept, so a missing path comes back as written:
      // "none\\Index.htm" gives "none/Index.htm".
      native = exact;
    }
  }
  if (names_folder) native /= "";
  return native;
}

std::string NativePaths::ToWindows(const fs::path& native_path) const {
  const std::string native = native_path.string();
  const std::string& folder = program_folder_native_.string();
  // The stored folder ends in "/", so the remainder is exactly the relative part.
  if (native.starts_with(folder)) {
    return program_folder_windows_ + NativeToWindowsText(native.substr(folder.size()));
  }
  // The program folder named without its trailing separator maps to the Windows folder minus its
  // last backslash.
  if (native + "/" == folder) {
    return program_folder_windows_.substr(0, program_folder_windows_.size() - 1);
  }
  // An absolute native path begins with "/", which becomes a leading backslash that ToNative maps
  // back to the root.
  return NativeToWindowsText(native);
}

}  // namespace velmora
