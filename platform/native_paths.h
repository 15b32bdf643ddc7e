// The one mapping between the programs' Windows-style paths (backslashes, Windows-1251) and
// native paths.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

class NativePaths {
 public:
  // program_folder: the native folder that holds the running program file.
  explicit NativePaths(std::filesystem::path program_folder);

  // For the running process, found through its executable file.
  static NativePaths ForRunningProgram();

  // The program folder in Windows form, ending in a backslash.
  const std::string& ProgramFolder() const { return program_folder_windows_; }
  const std::filesystem::path& ProgramFolderNative() const { return program_folder_native_; }

  // A path that starts with ProgramFolder() continues inside the native program folder; any
  // other path beginning with a backslash starts at the native root; the rest stay relative.
  // A component that does not exist as written is replaced by the entry of its folder whose name
  // matches it ignoring case (a component followed by a backslash only matches folders).
  std::filesystem::path ToNative(std::string_view windows_path) const;

  // The inverse for native paths; inside the program folder ToNative(ToWindows(p)) names p.
  std::string ToWindows(const std::filesystem::path& native_path) const;

 private:
  std::filesystem::path program_folder_native_;  // absolute, ends in a separator
  std::string program_folder_windows_;
};

}  // namespace velmora
