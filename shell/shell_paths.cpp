/*
 * Builds every shell path by appending a fixed relative name to the program folder, which is first
 * given a trailing backslash.
 */
#include "shell/shell_paths.h"

#include "common/path_text.h"

namespace velmora::shell {

ShellPaths ShellPathsFor(std::string_view program_folder) {
  ShellPaths paths;
  paths.ProgramFolder = EnsureTrailingBackslash(program_folder);
  paths.ShellFolder = paths.ProgramFolder + "Orvanti\\";
  paths.SettingsFile = paths.ShellFolder + "Orvanti.ini";
  // The disc id is taken from the program folder, not the shell folder.
  paths.DiscIdFile = paths.ProgramFolder + "disk.id";
  paths.StartPage = paths.ShellFolder + "index.htm";
  paths.HelpPage = paths.ShellFolder + "help.htm";
  paths.CatalogTarget = paths.ShellFolder + "products.htm";
  return paths;
}

std::string CatalogTargetFor(std::string_view program_folder, std::string_view catalog_html) {
  // For example, "D:\\disc" and "\\Shop\\a.htm" give "D:\\disc\\Shop\\a.htm".
  return EnsureTrailingBackslash(program_folder) + StripLeadingBackslash(catalog_html);
}

}  // namespace velmora::shell
