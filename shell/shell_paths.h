// Where the shell finds its files: everything is the program's folder followed by a relative path.
#pragma once

#include <string>
#include <string_view>

namespace velmora::shell {

struct ShellPaths {
  std::string ProgramFolder;  // ends in a backslash
  std::string ShellFolder;
  std::string SettingsFile;
  std::string DiscIdFile;  // beside the program, not in the shell folder
  std::string StartPage;
  std::string HelpPage;
  std::string CatalogTarget;  // "products.htm" until the settings name another target
};

// program_folder: the folder of the program file, with or without its trailing backslash.
ShellPaths ShellPathsFor(std::string_view program_folder);

// The catalog target a non-empty "CatalogHTML" value names: relative to the program's folder,
// one leading backslash dropped.
std::string CatalogTargetFor(std::string_view program_folder, std::string_view catalog_html);

}  // namespace velmora::shell
